// The main window "コルベル": its frame with the menu bar, its bounds from the settings, shown or
// hidden as the model says; moves, sizes and the close request go to the model. The pick lists
// fill the client area.
#pragma once

#include <QMainWindow>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/MainForm.h"
#include "views/MainMenuBarWidget.h"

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

  MainMenuBarWidget& MenuBar() { return *bar_; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowWindow(const std::string& item, bool on);

  TMainForm& form_;
  TEventLoop& loop_;
  MainMenuBarWidget* bar_;
  TQuitWatch* quit_;
  std::vector<TScopedConnection> connections_;
};

// Keeps a frame above the other windows or not (the "ViewPriority" item).
void SetStaysOnTop(QWidget& window, bool on);
// A frame's client area until its lists come: a plain, neutral surface.
QWidget* NewEmptyClient(QWidget* parent);

}  // namespace corvel
