// The chat-room selection window "部屋の選択" on the screen: the room listing in a fixed-pitch
// list, the filter "登録されたIDの部屋だけ表示する", "入る(&G)" (or a double click) and
// "部屋を自分で作成(&N)". The window is shown while its model is open and follows its rows.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "input/SelectCHForm.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace corvel {

class SelectCHFormWidget : public QDialog {
  Q_OBJECT

 public:
  SelectCHFormWidget(TSelectCHForm& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~SelectCHFormWidget() override;

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Sync();
  void Forward(const std::function<void()>& work);

  TSelectCHForm& form_;
  TEventLoop& loop_;
  TScopedConnection changed_;
  bool syncing_ = false;
  std::vector<std::string> shown_;

  QListWidget* rooms_ = nullptr;
  QCheckBox* registeredOnly_ = nullptr;
  QPushButton* enter_ = nullptr;
  QPushButton* create_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace corvel
