// The reply windows on screen: one RePageFormWidget per open TRePageForm, made when the manager
// opens a window and let go when it closes. A window shows its sender's messages and forwards
// its input box: every key, Enter (the answer), the function keys (to the input window, whose
// slot texts then come back into the active page window) and Shift with Ctrl (the cycle).
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "pages/RePageMgr.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvel {

class TInputForm;

class RePageFormWidget : public QWidget {
  Q_OBJECT

 public:
  RePageFormWidget(TRePageForm& form, TRePageManager& manager, TInputForm& input, TEventLoop& loop);
  ~RePageFormWidget() override;

  // The model closed: the widget no longer touches it and goes away.
  void Release();

  QListWidget* MessageList() { return messages_; }
  QLineEdit* InputBox() { return box_; }
  QPushButton* CancelButton() { return cancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  void ShowModel();
  void SaveBounds();
  bool Key(QKeyEvent* event);

  TRePageForm* form_;
  TRePageManager& manager_;
  TInputForm& input_;
  TEventLoop& loop_;
  QListWidget* messages_;
  QLineEdit* box_;
  QPushButton* cancel_;
  TScopedConnection changed_;
  bool placing_ = false;
};

// The manager's windows: made as it opens them, gone as they close.
class RePageWindows {
 public:
  RePageWindows(TRePageManager& manager, TInputForm& input, TEventLoop& loop);
  ~RePageWindows();
  RePageWindows(const RePageWindows&) = delete;
  RePageWindows& operator=(const RePageWindows&) = delete;

  // The window of a reply form, or null.
  RePageFormWidget* Window(const TRePageForm& form) const;
  // The windows open now, in opening order.
  std::vector<RePageFormWidget*> Windows() const;

 private:
  TRePageManager& manager_;
  TInputForm& input_;
  TEventLoop& loop_;
  std::map<const TRePageForm*, RePageFormWidget*> windows_;
  TScopedConnection opened_, closed_;
};

}  // namespace corvel
