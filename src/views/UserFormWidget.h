// The user list window "ﾕｰｻﾞｰ一覧ｳｨﾝﾄﾞｳ": its frame, carrying the main window's menu bar while it
// stands in for the hidden main window; its bounds, shown or hidden as the model says; moves,
// sizes, minimising and the close request go to the model. The channel buttons and the list
// fill the client area.
#pragma once

#include <QMainWindow>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/MainForm.h"
#include "views/MainFormWidget.h"
#include "views/MainMenuBarWidget.h"
#include "views/UserForm.h"

namespace corvel {

class UserFormWidget : public QMainWindow {
  Q_OBJECT

 public:
  UserFormWidget(TUserForm& users, TMainForm& main, TEventLoop& loop, QWidget* parent = nullptr);

  MainMenuBarWidget& MenuBar() { return *bar_; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowFrame();
  void Place(const TFormBounds& b);
  void ReportBounds();

  TUserForm& users_;
  TEventLoop& loop_;
  MainMenuBarWidget* bar_;
  TQuitWatch* quit_;
  std::vector<TScopedConnection> connections_;
  bool placing_ = true;  // bounds being applied from the model
};

}  // namespace corvel
