// The main window "コルベル": its frame with the menu bar, its bounds from the settings, shown or
// hidden as the model says; moves, sizes and the close request go to the model. The two pick
// lists fill the client area, the all-users list over the picked users with a splitter between
// them; a click on a row, a double click, Enter, the space bar and the shared pop-up go to the
// model.
#pragma once

#include <QMainWindow>
#include <array>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/ListGridWidget.h"
#include "views/MainForm.h"
#include "views/MainMenuBarWidget.h"

class QSplitter;

namespace corvel {

// Tells a frame that the application is ending: from the application's quit on, the frame
// closes without asking its model, so that what the model holds (the windows shown) is saved
// as the user left it.

class TQuitWatch : public QObject {
 public:
  explicit TQuitWatch(QObject* parent);
  bool Ending() const { return ending_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ending_ = false;
};

class MainFormWidget : public QMainWindow {
  Q_OBJECT

 public:
  MainFormWidget(TMainForm& form, TEventLoop& loop, QWidget* parent = nullptr);

  ~MainFormWidget() override;

  MainMenuBarWidget& MenuBar() { return *bar_; }
  ListGridWidget& List(TMainForm::TList list) { return *lists_[static_cast<int>(list)]; }
  QSplitter& Boundary() { return *boundary_; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowWindow(const std::string& item, bool on);
  void BindList(TMainForm::TList list);
  void ShowLists();

  TMainForm& form_;
  TEventLoop& loop_;
  MainMenuBarWidget* bar_;
  QSplitter* boundary_;
  std::array<ListGridWidget*, 2> lists_{};
  TQuitWatch* quit_;
  std::vector<TScopedConnection> connections_;
};

// Keeps a frame above the other windows or not (the "ViewPriority" item).
void SetStaysOnTop(QWidget& window, bool on);

}  // namespace corvel
