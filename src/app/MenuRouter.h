// The main window's menu items that the application carries out (the dialogs, the automatic
// navigation, the engine settings, help, version, exit, ...): the front end binds each to an
// action. An item without its action is unavailable in the menu, so that choosing it never
// silently does nothing; binding the action makes it available again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "views/MainForm.h"

namespace corvel {

class TMenuRouter {
 public:
  using TAction = std::function<void()>;
  using TTable = std::map<std::string, TAction>;

  // Takes the main window's OnMenu; the items of the table are bound, every other item handed
  // over is unavailable.
  explicit TMenuRouter(TMainForm& main, TTable table = {});
  ~TMenuRouter();
  TMenuRouter(const TMenuRouter&) = delete;
  TMenuRouter& operator=(const TMenuRouter&) = delete;

  // Binds an item (an empty action unbinds it); false for an item the main window does not hand
  // over (one it acts on itself, a submenu, or no item of that name).
  bool Bind(const std::string& name, TAction action);
  bool Bound(const std::string& name) const { return actions_.count(name) != 0; }
  // The items the main window hands over, in menu order.
  std::vector<std::string> RoutedItems() const;

 private:
  bool Routed(const TMenuItem& item) const;
  void Route(const std::string& name);
  void ApplyAvailability();

  TMainForm& main_;
  TTable actions_;
  TScopedConnection replaced_;
};

}  // namespace corvel
