// The platform services as the windows get them: a message box, a prompt or a dialog, and a
// wait of the navigation, hold the receive gate while they serve the loop, so that lines
// arriving meanwhile are dispatched afterwards, in order, and never inside the caller.
#pragma once

#include "core/ReceiveGate.h"
#include "platform/EventLoop.h"
#include "platform/UiServices.h"

namespace corvel {

class TReceiveHoldingUi : public TUiServices {
 public:
  TReceiveHoldingUi(TUiServices& ui, TReceiveGate& gate) : ui_(ui), gate_(gate) {}

  // While on, boxes and prompts take their defaults unseen (a close nobody is there to answer).
  void SetDefaultsOnly(bool on) { defaultsOnly_ = on; }

  TMsgResult MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons,
                        TMsgIcon icon) override;
  std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                    const std::string& defaultText) override;
  std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& filter,
                                            const std::string& folder) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& folder) override;
  std::optional<TFontChoice> ChooseFont(const TFontChoice& initial) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
  void SetClipboardText(const std::string& text) override { ui_.SetClipboardText(text); }
  std::string ClipboardText() override { return ui_.ClipboardText(); }
  void ShellOpen(const std::string& target) override { ui_.ShellOpen(target); }
  void Beep() override { ui_.Beep(); }
  void PlaySoundFile(const std::string& path) override { ui_.PlaySoundFile(path); }
  void Notify(const std::string& title, const std::string& body) override {
    ui_.Notify(title, body);
  }
  void ProcessMessages() override { ui_.ProcessMessages(); }

 private:
  TUiServices& ui_;
  TReceiveGate& gate_;
  bool defaultsOnly_ = false;
};

// A loop whose waits hold the gate; everything else is the loop it wraps.
class TReceiveHoldingLoop : public TEventLoop {
 public:
  TReceiveHoldingLoop(TEventLoop& loop, TReceiveGate& gate) : loop_(loop), gate_(gate) {}

  void Post(std::function<void()> work) override { loop_.Post(std::move(work)); }
  TimerId StartTimer(std::uint32_t ms, std::function<void()> onTick) override {
    return loop_.StartTimer(ms, std::move(onTick));
  }
  TimerId SingleShot(std::uint32_t ms, std::function<void()> work) override {
    return loop_.SingleShot(ms, std::move(work));
  }
  void StopTimer(TimerId id) override { loop_.StopTimer(id); }
  WatchId WatchReadable(int fd, std::function<void()> onReadable) override {
    return loop_.WatchReadable(fd, std::move(onReadable));
  }
  void Unwatch(WatchId id) override { loop_.Unwatch(id); }
  std::uint32_t TickCount() const override { return loop_.TickCount(); }
  TLocalTime LocalTime() const override { return loop_.LocalTime(); }
  void Wait(std::uint32_t ms) override {
    TReceiveGate::THold hold(gate_);
    loop_.Wait(ms);
  }
  void ProcessPending() override { loop_.ProcessPending(); }
  void Run() override { loop_.Run(); }
  void Quit() override { loop_.Quit(); }

 private:
  TEventLoop& loop_;
  TReceiveGate& gate_;
};

}  // namespace corvel
