#include "app/TrayState.h"

#include <utility>

namespace corvel {

namespace {
constexpr const char* kAppName = "\x83\x52\x83\x8b\x83\x78\x83\x8b";  // "コルベル"
// " - 通信エンジンと接続中"
constexpr const char* kConnected =
    " - \x92\xca\x90\x4d\x83\x47\x83\x93\x83\x57\x83\x93\x82\xc6\x90\xda\x91\xb1\x92\x86";
// " - 通信エンジン未接続"
constexpr const char* kNotConnected =
    " - \x92\xca\x90\x4d\x83\x47\x83\x93\x83\x57\x83\x93\x96\xa2\x90\xda\x91\xb1";
// "すべてのウィンドウを表示(&A)"
constexpr const char* kShowAllCaption =
    "\x82\xb7\x82\xd7\x82\xc4\x82\xcc\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xf0\x95\x5c"
    "\x8e\xa6(&A)";

// The main menu's items the tray offers, in order; true: a separator before.
constexpr std::pair<const char*, bool> kMenuItems[] = {
    {"ConnectMenu", true},
    {"MainFormVisible", true},
    {"UserFormVisible", false},
    {"PageFormVisible", false},
    {"TerminalFormVisible", false},
    {"FaceFormVisible", false},
    {"Exit1", true},
};
}  // namespace

void TTrayState::SetConnected(bool connected) {
  if (connected == connected_) return;
  connected_ = connected;
  OnChange();
}

std::string TTrayState::ToolTip() const {
  return std::string(kAppName) + (connected_ ? kConnected : kNotConnected);
}

std::vector<TTrayEntry> TTrayState::Entries() const {
  std::vector<TTrayEntry> entries{{kShowAll, kShowAllCaption}};
  for (const auto& [name, separator] : kMenuItems) {
    const TMenuItem* item = menu_.Find(name);
    if (!item || !item->visible) continue;
    const bool checkable = item->parent == "Show1";
    entries.push_back({item->name, item->caption, checkable, checkable && item->checked,
                       item->Usable(), separator});
  }
  return entries;
}

void TTrayState::Choose(const std::string& name) {
  if (name == kShowAll) {
    Activate();
    return;
  }
  for (const auto& [item, separator] : kMenuItems)
    if (name == item) menuClick_(name);
}

}  // namespace corvel
