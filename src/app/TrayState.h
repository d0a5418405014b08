// The tray icon's model: whether the engine link is up and the tooltip that says so, and the
// entries of the icon's menu: all windows forward, the connection, the main menu's window items
// and the end of the program, each as the main menu shows it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "views/MainFormMenu.h"

namespace corvel {

struct TTrayEntry {
  std::string name;
  std::string caption;
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  bool separatorBefore = false;
  bool operator==(const TTrayEntry&) const = default;
};

class TTrayState {
 public:
  // The first entry: every shown window comes forward.
  static constexpr const char* kShowAll = "ShowAll";

  // `menuClick` chooses an item of `menu` (the main window's MenuClick).
  TTrayState(const TMainMenu& menu, std::function<void(const std::string&)> menuClick)
      : menu_(menu), menuClick_(std::move(menuClick)) {}

  // The engine link's state as the main window marks it.
  void SetConnected(bool connected);
  bool Connected() const { return connected_; }
  // "コルベル - 通信エンジンと接続中" or "コルベル - 通信エンジン未接続".
  std::string ToolTip() const;

  std::vector<TTrayEntry> Entries() const;
  // A click on the icon: the windows come forward, the input window last, so that it has the
  // focus.
  void Activate() { OnBringForward(); }
  // An entry chosen from the menu.
  void Choose(const std::string& name);

  TSignal<> OnChange;  // the connection state changed
  TSignal<> OnBringForward;

 private:
  const TMainMenu& menu_;
  std::function<void(const std::string&)> menuClick_;
  bool connected_ = false;
};

}  // namespace corvel
