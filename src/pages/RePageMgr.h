// The reply windows, one per sender: the receive side leaves each page to show and posts a
// message; the manager then feeds the sender's open window or opens a new one, placed 20 pixels
// below and 40 pixels right of the last.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/DispatchTargets.h"
#include "pages/IPageInput.h"
#include "pages/RePage.h"
#include "platform/EventLoop.h"
#include "settings/GenRegist.h"

namespace corvel {

struct TPendingPage {
  std::string id, job, handle, message;
};

class TRePageManager : public IRePageManager {
 public:
  static constexpr int kStepDown = 20;
  static constexpr int kStepRight = 40;
  static constexpr int kRestartLeft = 20;

  // Reads the windows' settings; `screenWidth` bounds the placement.
  TRePageManager(TRegSettings& settings, TEventLoop& loop, IPageQueue& queue, IPageInput& input,
                 int screenWidth);
  // Writes the settings back and closes the windows.
  ~TRePageManager() override;
  TRePageManager(const TRePageManager&) = delete;
  TRePageManager& operator=(const TRePageManager&) = delete;

  // The receive side: keep the page and post the message that shows it.
  void PostPendingPage(const std::string& id, const std::string& job, const std::string& handle,
                       const std::string& message) override;
  // The posted message: open or feed the window of the oldest page not yet shown.
  void CreateRepageForm();
  // A window closed: forget it.
  void DeleteRepageForm(const std::string& id);
  // Shift and Ctrl held together: the focus cycles through the reply windows.
  void Activate();

  // The window that has the focus; null for a window of another kind.
  void SetActiveForm(TRePageForm* form) { active_ = form; }
  TRePageForm* ActiveForm() const { return active_; }
  // A function key's text for the active reply window; false when none is active.
  bool InsertText(const std::string& text, bool sendNow);
  // The main window's "ViewPriority" changed: every reply window follows it.
  void SetStayOnTop(bool onTop);

  TRePageForm* Find(const std::string& id) const;
  const std::vector<std::unique_ptr<TRePageForm>>& Forms() const { return forms_; }

  IPageQueue& Queue() { return queue_; }
  IPageInput& Input() { return input_; }

  // A window was opened (it is in Forms()); a window closed (it is no longer there, and is
  // freed at the manager's next operation: its widget lets it go now).
  TSignal<TRePageForm&> OnFormOpened;
  TSignal<TRePageForm&> OnFormClosed;

  bool MultiRePageForm = false;
  int NextTop = 0, NextLeft = 0;
  int FormHeight = 112, FormWidth = 300;
  TFontSpec FormFont;

 private:
  void Open(const TPendingPage& page);

  TRegSettings& settings_;
  TEventLoop& loop_;
  IPageQueue& queue_;
  IPageInput& input_;
  int screenWidth_;
  std::deque<TPendingPage> pending_;
  std::vector<std::unique_ptr<TRePageForm>> forms_;
  // Windows closed from their own handlers, freed at the manager's next operation.
  std::vector<std::unique_ptr<TRePageForm>> closed_;
  TRePageForm* active_ = nullptr;
  // Posted messages still due when the manager is gone find this expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace corvel
