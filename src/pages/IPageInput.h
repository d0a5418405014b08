// The input window as the reply and multi-address windows use it: its activity clock, its
// reply panel, the page header and footer of the current data set, the chat mode and the focus.
#pragma once

#include <string>

namespace corvel {

class IPageInput {
 public:
  virtual ~IPageInput() = default;
  // A key was pressed in a page window: the input window's last-activity time.
  virtual void TouchActivity() = 0;
  // The reply panel of the status bar shows `text` in a panel of `width` pixels.
  virtual void ShowReplyTarget(const std::string& text, int width) = 0;
  // The current data set's page header and footer, expanded in page mode (to a job number) or
  // send mode (to an ID).
  virtual std::string PageHeader(bool pageMode) = 0;
  virtual std::string PageFooter(bool pageMode) = 0;
  // 0 CB, 1 RT, 2 CR.
  virtual int ChatMode() const = 0;
  // Job numbers are used in RT as in CB.
  virtual bool UsePageforRT() const = 0;
  virtual void FocusInputBox() = 0;
  // The main window's "ViewPriority" item: page windows stay on top while it is ticked.
  virtual bool ViewPriority() const = 0;
};

}  // namespace corvel
