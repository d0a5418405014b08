// The multi-address window "ＰＡＧＥ送信宛先" on screen: the destination list, the message box
// with the last ten messages in its drop-down, and the buttons "送信(&S)", "削除(&D)",
// "クリア(&C)". It shows its model and forwards the user's actions; function keys go to the input
// window, whose slot texts come back here while this window is active.
#pragma once

#include <QWidget>
#include <functional>

#include "pages/MultiPage.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace corvel {

class TInputForm;

class MultiPageFormWidget : public QWidget {
  Q_OBJECT

 public:
  MultiPageFormWidget(TMultiPageForm& form, TInputForm& input, TEventLoop& loop);
  ~MultiPageFormWidget() override;

  QListWidget* SendList() { return list_; }
  QComboBox* PageInputBox() { return box_; }
  QPushButton* SendButton() { return send_; }
  QPushButton* DeleteButton() { return delete_; }
  QPushButton* ClearButton() { return clear_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  void ShowModel();
  void TakeText();

  TMultiPageForm& form_;
  TInputForm& input_;
  TEventLoop& loop_;
  QListWidget* list_;
  QComboBox* box_;
  QPushButton* send_;
  QPushButton* delete_;
  QPushButton* clear_;
  TScopedConnection changed_;
  bool showing_ = false;
};

}  // namespace corvel
