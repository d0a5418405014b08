// The terminal window: the four chat views of its model in their splitters (the upper panel
// with the monitor, log and main views over the auxiliary view), the pop-up menu they share and
// its shortcuts. It follows the model's layout, placement and visibility, and reports the
// user's moves, resizes, splitter drags, keys, menu choices and closing back to it.
#pragma once

#include <QMenu>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "views/CorvelViewWidget.h"
#include "views/TerminalForm.h"
#include "views/ViewFindWidget.h"

class QAction;
class QKeyEvent;
class QSplitter;

namespace corvel {

class TerminalFormWidget : public QWidget {
  Q_OBJECT

 public:
  // Shows `form`, which must outlive the widget; what the handlers do on the model runs through
  // `loop`'s guard. The window shows itself when the main window says it is shown.
  TerminalFormWidget(TTerminalForm& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~TerminalFormWidget() override;

  TTerminalForm& Form() { return form_; }
  CorvelViewWidget& ViewWidget(TTerminalView v) { return *views_[static_cast<int>(v)]; }
  // The upper panel (monitor, log and main views) and the splitters: the auxiliary view's
  // (index 1), the monitor view's and the log view's (both index 1 of their splitter).
  QWidget& UpperPanel();
  QSplitter& EtcSplitter() { return *outer_; }
  QSplitter& MonitorSplitter() { return *upper_; }
  QSplitter& LogSplitter() { return *inner_; }
  QMenu& PopupMenu() { return *menu_; }
  // The find bar under the views (shown while the model's find is open).
  ViewFindWidget& FindBar() { return *findBar_; }
  QAction& MenuAction(TTerminalMenuItem item) { return *menuActions_[item]; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  // The splitters and panels as the model lays them out.
  void ApplyLayout();
  void ApplyBounds(const TFormBounds& b);
  void ApplyVisibility(bool shown);
  // The views fill the window above the find bar, when it is shown.
  void PlaceViews();
  void FindChanged();
  TFormBounds CurrentBounds() const;
  void ShowMenu(TTerminalView v, QPoint globalPos);
  void SyncMenu();
  void MenuChosen(TTerminalMenuItem item);
  void ShortcutPressed(TTerminalMenuItem item);
  // True when the model took the key.
  bool PreviewKey(const QKeyEvent& key);
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }

  TTerminalForm& form_;
  TEventLoop& loop_;
  QSplitter* outer_;  // the upper panel over the auxiliary view
  QSplitter* upper_;  // the upper panel: the monitor view over the log and main views
  QSplitter* inner_;  // the log view over the main view
  std::array<CorvelViewWidget*, 4> views_{};
  QMenu* menu_;
  ViewFindWidget* findBar_;
  std::array<QAction*, tmMenuCount> menuActions_{};
  std::vector<TScopedConnection> connections_;
  bool applying_ = false;  // placed as the model says: the move is not reported back
};

}  // namespace corvel
