// The patrol window "自動巡回によるﾕｰｻﾞｰチェック" on screen: a name box offering the forum
// names (a typed name is taken as well), the target list reordered by drag and drop or its
// up/down menu, and the buttons that add and delete targets and start the patrol.
#pragma once

#include <QWidget>
#include <functional>

#include "app/APForm.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace corvel {

class APFormWidget : public QWidget {
  Q_OBJECT

 public:
  APFormWidget(TAutoPilotForm& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~APFormWidget() override;

  QComboBox* NameBox() { return name_; }
  QListWidget* TargetList() { return list_; }
  QPushButton* AddButton() { return add_; }
  QPushButton* DeleteButton() { return delete_; }
  QPushButton* OkButton() { return ok_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  void ShowModel();
  void ShowMenu(QPoint at);
  void AddTyped();

  TAutoPilotForm& form_;
  TEventLoop& loop_;
  QComboBox* name_;
  QListWidget* list_;
  QPushButton *add_, *delete_, *ok_;
  TScopedConnection changed_;
  bool showing_ = false;
};

}  // namespace corvel
