#include "app/MenuRouter.h"

#include "log/Trace.h"

namespace corvel {

TMenuRouter::TMenuRouter(TMainForm& main, TTable table) : main_(main) {
  for (auto& [name, action] : table)
    if (!Bind(name, std::move(action)))
      Tracer().TraceMessage('M', "no menu item to route: " + name);
  main_.OnMenu = [this](const std::string& name) { Route(name); };
  // Items that come with a rebuilt submenu are unavailable until bound, like the others.
  replaced_ = TScopedConnection(main_.Menu().OnItemsReplaced,
                                [this](const std::string&) { ApplyAvailability(); });
  ApplyAvailability();
}

TMenuRouter::~TMenuRouter() {
  main_.OnMenu = nullptr;
}

bool TMenuRouter::Routed(const TMenuItem& item) const {
  return !item.submenu && !main_.HandlesItself(item.name);
}

std::vector<std::string> TMenuRouter::RoutedItems() const {
  std::vector<std::string> names;
  for (const TMenuItem& item : main_.Menu().Items())
    if (Routed(item)) names.push_back(item.name);
  return names;
}

bool TMenuRouter::Bind(const std::string& name, TAction action) {
  const TMenuItem* item = main_.Menu().Find(name);
  if (!item || !Routed(*item)) return false;
  if (action)
    actions_[name] = std::move(action);
  else
    actions_.erase(name);
  main_.Menu().SetAvailableByName(name, Bound(name));
  return true;
}

void TMenuRouter::ApplyAvailability() {
  for (const std::string& name : RoutedItems()) main_.Menu().SetAvailableByName(name, Bound(name));
}

void TMenuRouter::Route(const std::string& name) {
  auto it = actions_.find(name);
  if (it == actions_.end()) {
    Tracer().TraceMessage('M', "menu item without an action: " + name);
    return;
  }
  const TAction action = it->second;  // the action may rebind itself
  action();
}

}  // namespace corvel
