// The input window ("入力ｳｨﾝﾄﾞｳ") on the screen: the input panel (handle panel, input box, away,
// centring and right-alignment buttons), the row of function-key buttons and the status bar, laid
// out and coloured as the window's settings say, with the caption as the window title. Keys,
// clicks and menu choices go to the model; what the model changes it announces, and the widget
// shows. Closing the window asks the application (closeRequested).
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>
#include <array>
#include <functional>

#include "input/InputBoxText.h"
#include "input/InputForm.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

namespace corvel {

class FunctionKeyBarWidget;
class InputBoxWidget;

class InputFormWidget : public QWidget {
  Q_OBJECT

 public:
  // `loop` guards the handlers: an exception of the model reaches the loop's exception hook.
  InputFormWidget(TInputForm& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~InputFormWidget() override;

  TInputForm& Form() { return form_; }
  InputBoxWidget* InputBox() { return box_; }
  FunctionKeyBarWidget* ButtonPanel() { return keys_; }
  QLabel* HandlePanel() { return handlePanel_; }
  QLabel* Panel(TInputPanel panel) { return panels_[static_cast<int>(panel)]; }
  QStatusBar* StatusBar() { return status_; }
  QPushButton* BeoffButton() { return beoff_; }
  QPushButton* CenterButton() { return center_; }
  QPushButton* RightButton() { return right_; }
  // The pop-up menus of the input box and the handle panel (shown by a right click).
  QMenu* InputBoxMenu() { return boxMenu_; }
  QMenu* HandleMenu() { return handleMenu_; }

  // Closes the window for good, once the application has agreed to end.
  void CloseWindow();

 signals:
  // The user asked to close the window; the application asks its question and may end.
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  void BuildPanels();
  void BuildMenus();
  // The box's menu with its items enabled for the state now.
  void ShowBoxMenu(QPoint globalPos);

  // What the model announces.
  void ShowCaption();
  void ShowPanel(TInputPanel panel);
  void ApplyLayout();
  void ShowBox();

  // A key of the input box (or of the window); true when the window took it.
  bool KeyPress(QKeyEvent* event);
  bool WantsKey(QKeyEvent* event) const;
  void KeyRelease(QKeyEvent* event);
  void ReleaseModifiers();
  // The editor's text or selection changed by the user.
  void BoxEdited();
  void Paste();
  void ReportBounds();

  TInputForm& form_;
  TEventLoop& loop_;
  QLabel* handlePanel_;
  InputBoxWidget* box_;
  QPushButton* beoff_;
  QPushButton* center_;
  QPushButton* right_;
  FunctionKeyBarWidget* keys_;
  QStatusBar* status_;
  std::array<QLabel*, kInputPanelCount> panels_{};
  QMenu* boxMenu_;
  QMenu* handleMenu_;
  QAction* copyAction_ = nullptr;
  QAction* pasteAction_ = nullptr;

  // What the editor shows, as the model's text with its positions.
  QString shownText_;
  TInputBoxText shownPositions_{""};
  bool applying_ = false;  // the widget is showing the model's box
  bool pushing_ = false;   // the widget is handing the user's edit to the model
  bool placing_ = false;   // the widget is applying the stored bounds
  bool closing_ = false;

  std::vector<TScopedConnection> connections_;
};

}  // namespace corvel
