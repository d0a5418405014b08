// The main window's menu as a model: the items with their names, captions, shortcuts and
// checked, enabled and visible states, the group items built from the defined groups, and the
// 57 items whose shortcuts the user may reassign (kept as "ShortCut-"n).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Signal.h"
#include "settings/GenRegist.h"

namespace corvel {

struct TMenuItem {
  std::string name;
  std::string caption;
  std::string parent;    // the name of the menu holding it; empty for the bar
  std::string shortCut;  // as shortcut text ("Ctrl+I"); empty for none
  std::string builtInShortCut;
  int tag = 0;
  bool submenu = false;  // it opens a menu of items (which may be empty)
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  // False while the application has no action for an item it handles: the item is disabled
  // whatever its own state.
  bool available = true;
  bool Usable() const { return enabled && available; }
};

class TMainMenu {
 public:
  static constexpr int kShortCutCount = 57;

  TMainMenu();

  const std::vector<TMenuItem>& Items() const { return items_; }
  // The item of that name, or null.
  const TMenuItem* Find(std::string_view name) const;
  // The items of one menu, in order.
  std::vector<const TMenuItem*> Children(std::string_view parent) const;
  // The item lies in the menu `root` or in one of its submenus.
  bool Inside(std::string_view name, std::string_view root) const;
  // The menus of the menu bar, in order (every menu of the bar, the hidden one that only carries
  // shortcuts included; not the pick lists' pop-up).
  std::vector<const TMenuItem*> BarMenus() const;

  // The names of the items whose shortcut is kept as "ShortCut-"n, by n.
  static const std::vector<std::string>& ShortCutNames();
  // A shortcut text that is not one is replaced by the item's own shortcut.
  void ReadShortCuts(const TRegSettings& settings);
  void WriteShortCuts(TRegSettings& settings) const;
  // The item a shortcut text calls, or null (the pop-up's keys work only while it is open).
  const TMenuItem* ItemOfShortCut(std::string_view text) const;

  // Replaces the items of `parent` with one item per letter: name prefix + letter, caption
  // "%s(&%s)" of name and letter.
  void SetGroupItems(const std::string& parent, const std::string& prefix,
                     const std::vector<std::pair<char, std::string>>& groups);
  void SetCheckedByName(std::string_view name, bool checked);
  void SetEnabledByName(std::string_view name, bool enabled);
  void SetVisibleByName(std::string_view name, bool visible);
  void SetAvailableByName(std::string_view name, bool available);
  void SetCaptionByName(std::string_view name, const std::string& caption);
  void SetShortCutByName(std::string_view name, const std::string& shortCut);

  // A menu (its name: of the bar, a pop-up or a submenu) is opening: whoever holds the state of
  // its items sets them now, so that what opens is what holds, whatever changed unannounced.
  void Opening(const std::string& menu) { OnOpening(menu); }
  TSignal<const std::string&> OnOpening;
  // The menu of the bar, or the pop-up, that holds an item (the item itself for one of them).
  std::string RootOf(std::string_view name) const;

  // One item's caption, shortcut or state changed (its name).
  TSignal<const std::string&> OnItemChanged;
  // The items of a menu were replaced (the menu's name).
  TSignal<const std::string&> OnItemsReplaced;

 private:
  TMenuItem* Item(std::string_view name);
  template <class T>
  void Change(std::string_view name, T TMenuItem::*field, const T& value);
  TMenuItem& Add(std::string parent, std::string name, std::string caption,
                 std::string shortCut = {}, int tag = 0);
  std::vector<TMenuItem> items_;
};

// "Ctrl+", "Shift+" and "Alt+" before a key name (A-Z, 0-9, F1-F12, or a named key).
bool IsShortCutText(std::string_view text);

}  // namespace corvel
