#include "pages/RePage.h"

#include "core/Analysis.h"
#include "log/Trace.h"
#include "pages/RePageMgr.h"

namespace corvel {
namespace {

constexpr char kCategory = 'P';
constexpr const char* kClass = "TRePageForm";
constexpr const char* kReplyTo = "\x82\xd6\x82\xcc\x95\xd4\x90M";  // への返信
constexpr const char* kColon = "\x81\x46";                         // ：
constexpr int kPagePanelWidth = 63;
constexpr int kSendPanelWidth = 90;

}  // namespace

void TRePageForm::AddForm(int top, int left, TRePageManager& manager, const std::string& message,
                          const std::string& handle, const std::string& job, const std::string& id,
                          int height, int width) {
  TTraceScope scope(kCategory, kClass, "AddForm");
  manager_ = &manager;
  top_ = top;
  left_ = left;
  height_ = height;
  width_ = width;
  id_ = id;
  job_ = job;
  handle_ = handle;
  caption_ = job.empty() ? "ID " + id + "(" + handle + ")" + kReplyTo
                         : "ID " + id + "(JOB " + job + kColon + handle + ")" + kReplyTo;
  messages_ = {message};
}

void TRePageForm::AddMes(const std::string& message) {
  messages_.push_back(message);
  if (Visible) InputFocused = true;
  OnChange();
}

void TRePageForm::KeyPress() {
  if (manager_) manager_->Input().TouchActivity();
}

bool TRePageForm::Enter() {
  TTraceScope scope(kCategory, kClass, "Enter");
  KeyPress();
  if (!manager_) return false;
  const bool byJob = !job_.empty();
  if (byJob ? !IsJobNumber(job_) : !IsUserID(id_)) return false;
  IPageInput& input = manager_->Input();
  if (byJob) {
    input.ShowReplyTarget("Page(" + job_ + ")", kPagePanelWidth);
  } else {
    input.ShowReplyTarget("Send(" + id_ + ")", kSendPanelWidth);
  }
  const std::string message = input.PageHeader(byJob) + " " + InputBox + input.PageFooter(byJob);
  manager_->Queue().Add(job_, id_, message, "");
  Close();
  return true;
}

void TRePageForm::InsertText(const std::string& text, bool sendNow) {
  InputBox += text;
  if (sendNow && Enter()) return;  // the window is closed
  OnChange();
}

void TRePageForm::Close() {
  Visible = false;
  // The manager frees this window: nothing may follow.
  if (TRePageManager* manager = manager_) manager->DeleteRepageForm(id_);
}

}  // namespace corvel
