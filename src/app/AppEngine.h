// The engine link as every window reaches it: the input window's send path and receive hook,
// the dispatcher's and the navigation's senders, the terminal window's motion switch and the
// navigation's engine control. Every line handed to the link passes here, so the console can
// show it.
#pragma once

#include <functional>
#include <string>

#include "app/IEngineControl.h"
#include "app/ILineSender.h"
#include "core/DispatchTargets.h"
#include "engine/LinkEngine.h"
#include "input/InputTargets.h"
#include "views/TerminalLinks.h"

namespace corvel {

class TAppEngine : public IInputEngine, public ILinkSender, public ILineSender, public ITerminalEngine {
 public:
  explicit TAppEngine(TEngineLink& link) : link_(link), control_(*this) {}

  // Sees every line as handed over (a secret one marked).
  std::function<void(const std::string& text, bool secret)> OnSend;
  // The engine settings dialog (the window layer shows it; the console chooses by ":engine").
  std::function<void()> OnOpenSettings;

  TEngineLink& Link() { return link_; }
  IEngineControl& Control() { return control_; }

  // IInputEngine, ILinkSender, ITerminalEngine
  void SendLine(const std::string& text) override { Send(text, false); }
  void ChangeFormStatus(bool visible) override { link_.ChangeFormStatus(visible); }
  bool CoonnectEngine() override { return link_.CoonnectEngine(); }
  void SetInterval(int ms) override { link_.SetInterval(ms); }
  void SetTelnet(bool telnet) override { link_.SetTelnet(telnet); }
  int EngineIndex() const override { return link_.EngineIndex(); }
  void SetReceiveHandler(std::function<void(const std::string&)> handler) override {
    link_.OnReceive = std::move(handler);
  }
  bool BinMode() const override { return link_.BinMode(); }
  void SetBinMode(bool on) override { link_.SetBinMode(on); }

  // ILineSender
  void SendLine(const std::string& text, bool secret) override { Send(text, secret); }


 private:
  class TControl : public IEngineControl {
   public:
    explicit TControl(TAppEngine& e) : e_(e) {}
    std::string ConnectionTarget() const override { return e_.link_.GetSelect(); }
    void CoonnectEngine() override { e_.link_.CoonnectEngine(); }
    void OpenEngineSettings() override {
      if (e_.OnOpenSettings) e_.OnOpenSettings();
    }

   private:
    TAppEngine& e_;
  };

  void Send(const std::string& text, bool secret) {
    if (OnSend) OnSend(text, secret);
    link_.SendLine(text, secret);
  }

  TEngineLink& link_;
  TControl control_;
};

}  // namespace corvel
