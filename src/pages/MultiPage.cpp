#include "pages/MultiPage.h"

#include <algorithm>
#include <cstdio>

#include "core/Analysis2.h"
#include "log/Trace.h"

namespace corvel {
namespace {
constexpr char kCategory = 'P';
constexpr const char* kClass = "TMultiPageForm";
}  // namespace

TMultiPageForm::TMultiPageForm(TRegSettings& settings, IPageQueue& queue, IPageInput& input)
    : settings_(settings), queue_(queue), input_(input) {
  Left = settings_.ReadRegInteger("Window", "MP-Left", 0);
  Top = settings_.ReadRegInteger("Window", "MP-Top", 0);
  Width = settings_.ReadRegInteger("Window", "MP-Width", 265);
  Height = settings_.ReadRegInteger("Window", "MP-Height", 352);
}

TMultiPageForm::~TMultiPageForm() {
  THive& hive = settings_.Hive();
  hive.BeginUpdate();
  settings_.WriteRegInteger("Window", "MP-Left", Left);
  settings_.WriteRegInteger("Window", "MP-Top", Top);
  settings_.WriteRegInteger("Window", "MP-Width", Width);
  settings_.WriteRegInteger("Window", "MP-Height", Height);
  hive.EndUpdate();
}

std::string TMultiPageForm::Caption() {
  return "\x82o\x82`\x82"
         "f\x82"
         "d\x91\x97\x90M\x88\xb6\x90\xe6";  // ＰＡＧＥ送信宛先
}

void TMultiPageForm::AddDestList(const std::string& job, const std::string& id,
                                 const std::string& handle) {
  TTraceScope scope(kCategory, kClass, "AddDestList");
  Visible = true;
  if (!id.empty() && std::find(ids_.begin(), ids_.end(), id) == ids_.end()) {
    char head[32];
    std::snprintf(head, sizeof head, "%3.3s %8.8s ", job.c_str(), id.c_str());
    lines_.push_back(head + handle);
    ids_.push_back(id);
    jobs_.push_back(TrimBlanks(job));
  }
  OnChange();
}

void TMultiPageForm::Delete() {
  if (Selected < 0 || Selected >= static_cast<int>(lines_.size())) return;
  lines_.erase(lines_.begin() + Selected);
  ids_.erase(ids_.begin() + Selected);
  jobs_.erase(jobs_.begin() + Selected);
  if (Selected >= static_cast<int>(lines_.size())) Selected = static_cast<int>(lines_.size()) - 1;
  OnChange();
}

void TMultiPageForm::Clear() {
  lines_.clear();
  ids_.clear();
  jobs_.clear();
  Selected = -1;
  OnChange();
}

void TMultiPageForm::Send() {
  TTraceScope scope(kCategory, kClass, "Send");
  if (PageInputBox.empty()) return;
  const std::string message = PageInputBox;
  PageInputBox.clear();
  const int mode = input_.ChatMode();
  const bool byJob = mode == 0 || (mode == 1 && input_.UsePageforRT());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // A destination whose job is not known goes by ID.
    const std::string job = byJob ? jobs_[i] : std::string();
    const bool pageMode = !job.empty();
    queue_.Add(job, ids_[i], input_.PageHeader(pageMode) + message + input_.PageFooter(pageMode),
               "");
  }
  history_.insert(history_.begin(), message);
  if (history_.size() > kHistorySize) history_.resize(kHistorySize);
  Visible = false;
  Active = false;
  OnChange();
}

void TMultiPageForm::InsertText(const std::string& text, bool sendNow) {
  PageInputBox += text;
  if (sendNow && !PageInputBox.empty()) {
    Send();
    return;
  }
  OnChange();
}

}  // namespace corvel
