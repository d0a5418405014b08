#include "pages/RePageMgr.h"

#include <algorithm>

#include "log/Trace.h"

namespace corvel {
namespace {
constexpr char kCategory = 'P';
constexpr const char* kClass = "TRePageManager";
}  // namespace

TRePageManager::TRePageManager(TRegSettings& settings, TEventLoop& loop, IPageQueue& queue,
                               IPageInput& input, int screenWidth)
    : settings_(settings), loop_(loop), queue_(queue), input_(input), screenWidth_(screenWidth) {
  MultiRePageForm = settings_.ReadRegBool("View", "MultiRePageForm", false);
  NextLeft = settings_.ReadRegInteger("Window", "RP-Left", 0) - kStepRight;
  NextTop = settings_.ReadRegInteger("Window", "RP-Top", 0) - kStepDown;
  FormHeight = settings_.ReadRegInteger("Window", "RP-Height", 112);
  FormWidth = settings_.ReadRegInteger("Window", "RP-Width", 300);
}

TRePageManager::~TRePageManager() {
  THive& hive = settings_.Hive();
  hive.BeginUpdate();
  settings_.WriteRegBool("View", "MultiRePageForm", MultiRePageForm);
  settings_.WriteRegInteger("Window", "RP-Left", NextLeft + kStepRight);
  settings_.WriteRegInteger("Window", "RP-Top", NextTop + kStepDown);
  settings_.WriteRegInteger("Window", "RP-Height", FormHeight);
  settings_.WriteRegInteger("Window", "RP-Width", FormWidth);
  hive.EndUpdate();
}

void TRePageManager::PostPendingPage(const std::string& id, const std::string& job,
                                     const std::string& handle, const std::string& message) {
  // Each page waits for its own message, so that two pages of one line both arrive.
  pending_.push_back({id, job, handle, message});
  std::weak_ptr<int> alive = alive_;
  loop_.Post([this, alive] {
    if (!alive.expired()) CreateRepageForm();
  });
}

TRePageForm* TRePageManager::Find(const std::string& id) const {
  for (const auto& form : forms_)
    if (form->ID() == id) return form.get();
  return nullptr;
}

void TRePageManager::CreateRepageForm() {
  TTraceScope scope(kCategory, kClass, "CreateRepageForm");
  closed_.clear();
  if (pending_.empty()) return;
  const TPendingPage page = std::move(pending_.front());
  pending_.pop_front();
  Tracer().TraceValue(kCategory, page.id);
  if (TRePageForm* form = Find(page.id)) {
    if (MultiRePageForm || form == forms_.front().get()) form->AddMes(page.message);
    return;
  }
  if (MultiRePageForm || forms_.empty()) Open(page);
}

void TRePageManager::Open(const TPendingPage& page) {
  int top = NextTop, left = NextLeft;
  if (!forms_.empty()) {
    top = forms_.back()->Top();
    left = forms_.back()->Left();
  }
  top += kStepDown;
  left += kStepRight;
  if (left + FormWidth > screenWidth_) left = kRestartLeft;

  auto form = std::make_unique<TRePageForm>();
  form->AddForm(top, left, *this, page.message, page.handle, page.job, page.id, FormHeight,
                FormWidth);
  form->Font = FormFont;
  form->StayOnTop = input_.ViewPriority();
  form->Visible = true;
  form->InputFocused = true;
  active_ = form.get();
  forms_.push_back(std::move(form));
  OnFormOpened(*forms_.back());
}

void TRePageManager::DeleteRepageForm(const std::string& id) {
  TTraceScope scope(kCategory, kClass, "DeleteRepageForm");
  auto it = std::find_if(forms_.begin(), forms_.end(),
                         [&id](const auto& form) { return form->ID() == id; });
  if (it == forms_.end()) return;
  if (it == forms_.begin()) {
    // The next first window opens where this one stood.
    NextTop = (*it)->Top() - kStepDown;
    NextLeft = (*it)->Left() - kStepRight;
  }
  if (active_ == it->get()) active_ = nullptr;
  closed_.push_back(std::move(*it));
  forms_.erase(it);
  OnFormClosed(*closed_.back());
}

void TRePageManager::Activate() {
  TTraceScope scope(kCategory, kClass, "Activate");
  closed_.clear();
  if (forms_.empty()) return;
  TRePageForm* next = forms_.front().get();
  if (active_) {
    const std::string id = active_->ID();
    auto it = std::find_if(forms_.begin(), forms_.end(),
                           [&id](const auto& form) { return form->ID() == id; });
    if (it == forms_.end() || ++it == forms_.end()) {
      active_ = nullptr;
      input_.FocusInputBox();
      return;
    }
    next = it->get();
  }
  for (const auto& form : forms_) form->InputFocused = false;
  next->Visible = true;
  next->InputFocused = true;
  active_ = next;
  next->OnChange();
}

bool TRePageManager::InsertText(const std::string& text, bool sendNow) {
  if (!active_) return false;
  active_->InsertText(text, sendNow);
  return true;
}

void TRePageManager::SetStayOnTop(bool onTop) {
  for (const auto& form : forms_) {
    if (form->StayOnTop == onTop) continue;
    form->StayOnTop = onTop;
    form->OnChange();
  }
}

}  // namespace corvel
