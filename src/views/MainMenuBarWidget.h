// The main window's menu bar over its menu model, shared by the main window and by the user list
// window while that stands in for it: every menu of the bar with its items' captions (with their
// & mnemonics), checks, enabled and visible states and shortcuts, following the model as it
// changes and rebuilding a menu whose items the model replaces. A menu about to open asks the
// model to bring its items up to date first (what it shows then comes through the model's change
// signals). Choosing an item, by mouse, key or shortcut, hands its name to the model through the
// loop's guard.
#pragma once

#include <QKeySequence>
#include <QMenuBar>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/MainFormMenu.h"

namespace corvel {

// The Qt key sequence of a menu shortcut text ("Ctrl+I", "Shift+F5", "PgDn"); empty for none.
QKeySequence QtKeySequenceOf(std::string_view text);
// The menu's shortcut text of a key with its modifiers ("Shift+Ctrl+F5"); empty for a key that
// no shortcut names.
std::string ShortCutTextOf(int key, Qt::KeyboardModifiers modifiers);

class MainMenuBarWidget : public QMenuBar {
  Q_OBJECT

 public:
  using TChoose = std::function<void(const std::string& name)>;

  MainMenuBarWidget(TMainMenu& menu, TEventLoop& loop, TChoose choose, QWidget* parent = nullptr);

  // The action of an item (a submenu's own action for a submenu); null for none.
  QAction* Action(const std::string& name) const;
  // A pop-up of the model (the pick lists' "PickPopup"), kept up to date as the bar is; owned
  // by the bar. Its shortcuts act only while it is open.
  QMenu* PopupMenu(const std::string& root);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill(QMenu* menu, const std::string& parent);
  // The menu of the model's item `name`: its opening goes to the model.
  void Watch(QMenu* menu, const std::string& name);
  void Update(const std::string& name);
  void Replace(const std::string& parent);
  void Forget(QMenu* menu);
  void Choose(const std::string& name);
  bool InHiddenMenu(const std::string& name) const;

  TMainMenu& menu_;
  TEventLoop& loop_;
  TChoose choose_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  // Carries the shortcuts of the items of hidden menus, which Qt would not serve, while the bar
  // is shown.
  QWidget* carrier_;
  std::vector<TScopedConnection> connections_;
};

}  // namespace corvel
