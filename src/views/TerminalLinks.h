// What the terminal window asks of the main window, the input window and the engine link.
#pragma once

#include <string>

namespace corvel {

class TEngineLink;

// The main window's menu items and services the terminal window uses.
class ITerminalMainWindow {
 public:
  virtual ~ITerminalMainWindow() = default;
  virtual bool TerminalFormVisible() const = 0;  // `TerminalFormVisible` is checked
  virtual bool AutoScrollMonitor() const = 0;
  virtual bool AutoScrollEtc() const = 0;
  virtual void SetMotionEnable(bool checked) = 0;
  virtual void SetOpenLogViewer(bool checked) = 0;
  // The terminal window closed: `TerminalFormVisible` unchecked, `OpenLogViewer`,
  // `AutoScrollMonitor` and `AutoScrollEtc` disabled, the layout updated.
  virtual void TerminalFormClosed() = 0;
  // Passes a move as a displacement while the window lock is on; false when it is off.
  virtual bool PassLockedMove(int dx, int dy) = 0;
  // The data edit window for the ID, modally.
  virtual void EditData(const std::string& id) = 0;
};

// The input window as the terminal window uses it.
class ITerminalInput {
 public:
  virtual ~ITerminalInput() = default;
  virtual std::string AutoAccentText() const = 0;
  virtual void ShowProfile(const std::string& id) = 0;
  virtual void EndMonitor() = 0;
  virtual void BringToFront() = 0;
};

// The engine link's motion switch and send path.
class ITerminalEngine {
 public:
  virtual ~ITerminalEngine() = default;
  virtual bool BinMode() const = 0;
  virtual void SetBinMode(bool on) = 0;
  virtual void SendLine(const std::string& line) = 0;
};

class TTerminalEngineLink : public ITerminalEngine {
 public:
  explicit TTerminalEngineLink(TEngineLink& link) : link_(link) {}
  bool BinMode() const override;
  void SetBinMode(bool on) override;
  void SendLine(const std::string& line) override;

 private:
  TEngineLink& link_;
};

}  // namespace corvel
