#include "views/MainMenuBarWidget.h"

#include <QMenu>
#include <QPointer>
#include <QShortcutEvent>

#include "platform/Codec.h"
#include "platform/QtText.h"

namespace corvel {
namespace {
// The menu's key names that Qt spells otherwise.
struct TKeyName {
  const char* menu;
  const char* qt;
  int key;
};
constexpr TKeyName kKeyNames[] = {
    {"Tab", "Tab", Qt::Key_Tab},
    {"Enter", "Return", Qt::Key_Return},
    {"Esc", "Esc", Qt::Key_Escape},
    {"Space", "Space", Qt::Key_Space},
    {"BkSp", "Backspace", Qt::Key_Backspace},
    {"Ins", "Ins", Qt::Key_Insert},
    {"Del", "Del", Qt::Key_Delete},
    {"Home", "Home", Qt::Key_Home},
    {"End", "End", Qt::Key_End},
    {"PgUp", "PgUp", Qt::Key_PageUp},
    {"PgDn", "PgDown", Qt::Key_PageDown},
    {"Up", "Up", Qt::Key_Up},
    {"Down", "Down", Qt::Key_Down},
    {"Left", "Left", Qt::Key_Left},
    {"Right", "Right", Qt::Key_Right},
};

}  // namespace

QKeySequence QtKeySequenceOf(std::string_view text) {
  if (!IsShortCutText(text)) return {};
  std::string modifiers;
  std::string_view key = text;
  for (size_t plus; key.size() > 1 && (plus = key.find('+')) != std::string_view::npos;) {
    modifiers.append(key.substr(0, plus + 1));
    key.remove_prefix(plus + 1);
  }
  std::string name(key);
  for (const TKeyName& k : kKeyNames)
    if (key == k.menu) name = k.qt;
  return QKeySequence::fromString(QString::fromStdString(modifiers + name),
                                  QKeySequence::PortableText);
}

std::string ShortCutTextOf(int key, Qt::KeyboardModifiers modifiers) {
  std::string name;
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    name = std::string(1, static_cast<char>(key));
  else if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    name = "F" + std::to_string(key - Qt::Key_F1 + 1);
  else if (key == Qt::Key_Enter)
    name = "Enter";
  else if (key == Qt::Key_Backtab)
    name = "Tab";
  else
    for (const TKeyName& k : kKeyNames)
      if (key == k.key) name = k.menu;
  if (name.empty()) return {};
  std::string text;
  if (modifiers.testFlag(Qt::ShiftModifier)) text += "Shift+";
  if (modifiers.testFlag(Qt::ControlModifier)) text += "Ctrl+";
  if (modifiers.testFlag(Qt::AltModifier)) text += "Alt+";
  return text + name;
}

MainMenuBarWidget::MainMenuBarWidget(TMainMenu& menu, TEventLoop& loop, TChoose choose,
                                     QWidget* parent)
    : QMenuBar(parent),
      menu_(menu),
      loop_(loop),
      choose_(std::move(choose)),
      carrier_(new QWidget(this)) {
  carrier_->setGeometry(0, 0, 0, 0);
  // The hidden menus stay in the bar: their items' shortcuts work while the bar is shown.
  for (const TMenuItem* root : menu_.BarMenus()) {
    auto* sub = new QMenu(this);
    addMenu(sub);
    menus_[root->name] = sub;
    actions_[root->name] = sub->menuAction();
    Watch(sub, root->name);
    Update(root->name);
    Fill(sub, root->name);
  }
  connections_.emplace_back(menu_.OnItemChanged, [this](const std::string& name) { Update(name); });
  connections_.emplace_back(menu_.OnItemsReplaced,
                            [this](const std::string& parent) { Replace(parent); });
}

QAction* MainMenuBarWidget::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainMenuBarWidget::PopupMenu(const std::string& root) {
  if (auto it = menus_.find(root); it != menus_.end()) return it->second;
  if (!menu_.Find(root)) return nullptr;
  auto* popup = new QMenu(this);
  menus_[root] = popup;
  Watch(popup, root);
  Fill(popup, root);
  return popup;
}

void MainMenuBarWidget::Watch(QMenu* menu, const std::string& name) {
  connect(menu, &QMenu::aboutToShow, this,
          [this, name] { loop_.Guard([&] { menu_.Opening(name); }); });
}

void MainMenuBarWidget::Fill(QMenu* menu, const std::string& parent) {
  for (const TMenuItem* item : menu_.Children(parent)) {
    const std::string name = item->name;
    if (item->submenu) {
      auto* sub = menu->addMenu(QString());
      menus_[name] = sub;
      actions_[name] = sub->menuAction();
      Watch(sub, name);
      Fill(sub, name);
    } else {
      QAction* action = menu->addAction(QString());
      actions_[name] = action;
      connect(action, &QAction::triggered, this, [this, name] { Choose(name); });
      if (InHiddenMenu(name)) carrier_->addAction(action);
      action->installEventFilter(this);
    }
    Update(name);
  }
}

bool MainMenuBarWidget::InHiddenMenu(const std::string& name) const {
  for (const TMenuItem* item = menu_.Find(name); item; item = menu_.Find(item->parent))
    if (item->parent.empty()) return !item->visible && item->name != name;
  return false;
}

void MainMenuBarWidget::Update(const std::string& name) {
  QAction* action = Action(name);
  const TMenuItem* item = menu_.Find(name);
  if (!action || !item) return;
  action->setText(QtText(item->caption));
  action->setVisible(item->visible);
  action->setEnabled(item->Usable());
  if (action->menu()) return;
  // Any item may carry a check; an unchecked one looks like a plain item.
  action->setCheckable(item->checked);
  action->setChecked(item->checked);
  action->setShortcut(QtKeySequenceOf(item->shortCut));
}

void MainMenuBarWidget::Forget(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu()) {
      Forget(sub);
      std::erase_if(menus_, [sub](const auto& entry) { return entry.second == sub; });
      sub->deleteLater();
    }
    std::erase_if(actions_, [action](const auto& entry) { return entry.second == action; });
    menu->removeAction(action);
    carrier_->removeAction(action);
    // An item may have been chosen from this very menu: it goes once its signal is done.
    if (action->parent() == menu) action->deleteLater();
  }
}

void MainMenuBarWidget::Replace(const std::string& parent) {
  auto it = menus_.find(parent);
  if (it == menus_.end()) return;
  QMenu* menu = it->second;
  Forget(menu);
  Fill(menu, parent);
}

bool MainMenuBarWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous())
    return QMenuBar::eventFilter(watched, event);
  // Items given the same shortcut: the model chooses which of them the key calls.
  for (const auto& [name, action] : actions_) {
    if (action != watched) continue;
    const TMenuItem* item = menu_.Find(name);
    const TMenuItem* chosen = item ? menu_.ItemOfShortCut(item->shortCut) : nullptr;
    if (chosen) Choose(chosen->name);
    break;
  }
  return true;
}

void MainMenuBarWidget::Choose(const std::string& name) {
  QPointer<MainMenuBarWidget> alive(this);  // the choice may close the window
  loop_.Guard([this, name] { choose_(name); });
  // The model decides the check: a refused or unchecking choice shows as the model holds it.
  if (alive) Update(name);
}

}  // namespace corvel
