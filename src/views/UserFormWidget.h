// The user list window "ﾕｰｻﾞｰ一覧ｳｨﾝﾄﾞｳ": its frame, carrying the main window's menu bar while it
// stands in for the hidden main window; its bounds, shown or hidden as the model says; moves,
// sizes, minimising and the close request go to the model. The client area holds the top bar of
// channel buttons (one per view, captioned black, blue or red by its state, with the channel
// pop-up), the grid of the shown view (with its pop-up and keys) and the bottom bar of request
// and group-check buttons.
#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/ListGridWidget.h"
#include "views/MainForm.h"
#include "views/MainFormWidget.h"
#include "views/MainMenuBarWidget.h"
#include "views/UserForm.h"

class QMenu;
class QPushButton;
class QToolButton;

namespace corvel {

// The top bar: the channel buttons in the model's order, wrapped to the bar's width.
class TChannelBar : public QWidget {
  Q_OBJECT

 public:
  TChannelBar(TUserForm& users, TEventLoop& loop, QWidget* parent);
  // Buttons created, removed, captioned and pressed as the model holds them.
  void Sync();
  QToolButton* Button(int code) const;
  // The code of the button at a point of the bar; 0 for none.
  int CodeAt(QPoint at) const;
  std::function<void(int code, QPoint globalPos)> OnMenu;
  // As many rows of buttons as the width needs.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  static constexpr int kButtonWidth = 30, kButtonHeight = 20;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Relayout();
  TUserForm& users_;
  TEventLoop& loop_;
  std::map<int, QToolButton*> buttons_;
};

class UserFormWidget : public QMainWindow {
  Q_OBJECT

 public:
  UserFormWidget(TUserForm& users, TMainForm& main, TEventLoop& loop, QWidget* parent = nullptr);

  ~UserFormWidget() override;

  MainMenuBarWidget& MenuBar() { return *bar_; }
  ListGridWidget& List() { return *list_; }
  TChannelBar& ChannelBar() { return *channels_; }
  QPushButton* BottomButton(int index) const { return bottom_[static_cast<size_t>(index)]; }
  // The pop-ups, filled from the model each time they open.
  QMenu& UserPopup() { return *userPopup_; }
  QMenu& ChannelPopup() { return *channelPopup_; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowFrame();
  void Place(const TFormBounds& b);
  void ReportBounds();
  void BuildClient();
  void SyncBars();
  void ShowUserPopup(QPoint globalPos);
  void ShowChannelPopup(int code, QPoint globalPos);
  void FillUserPopup();
  void FillChannelPopup();
  bool Key(const QKeyEvent& key);

  TUserForm& users_;
  TMainForm& main_;
  TEventLoop& loop_;
  MainMenuBarWidget* bar_;
  TChannelBar* channels_ = nullptr;
  ListGridWidget* list_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  std::array<QPushButton*, 7> bottom_{};
  QMenu* userPopup_ = nullptr;
  QMenu* channelPopup_ = nullptr;
  int popupCode_ = 0;  // the channel button the channel pop-up opens for
  TQuitWatch* quit_;
  std::vector<TScopedConnection> connections_;
  bool placing_ = true;  // bounds being applied from the model
};

}  // namespace corvel
