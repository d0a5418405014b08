// The engine link as every window reaches it: the input window's send path and receive hook,
// the dispatcher's and the navigation's senders, the terminal window's motion switch and the
// navigation's engine control. Every line handed to the link passes here, so the console can
// show it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/IEngineControl.h"
#include "app/ILineSender.h"
#include "core/DispatchTargets.h"
#include "engine/LinkEngine.h"
#include "input/InputTargets.h"
#include "platform/EventLoop.h"
#include "views/TerminalLinks.h"

namespace corvel {

class TAppEngine : public IInputEngine, public ILinkSender, public ILineSender, public ITerminalEngine {
 public:
  static constexpr int kAttachTries = 100;          // every kAttachIntervalMs: ten seconds
  static constexpr std::uint32_t kAttachIntervalMs = 100;

  TAppEngine(TEngineLink& link, TEventLoop& loop) : link_(link), loop_(loop), control_(*this) {}
  ~TAppEngine() { StopAttaching(); }
  TAppEngine(const TAppEngine&) = delete;
  TAppEngine& operator=(const TAppEngine&) = delete;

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
    // Starts the engine; one whose start does not link to it (EmTerm) is linked to once its
    // window is there.
    void CoonnectEngine() override { e_.StartEngine(); }
    void OpenEngineSettings() override {
      if (e_.OnOpenSettings) e_.OnOpenSettings();
    }

   private:
    TAppEngine& e_;
  };

  void StartEngine() {
    StopAttaching();
    if (!link_.ExecuteEngine()) return;
    attachTries_ = 0;
    attachTimer_ = loop_.StartTimer(kAttachIntervalMs, [this] {
      const TWrappedCustomEngine* engine = link_.Engine();
      if (!engine || engine->Communicating() || link_.CoonnectEngine() ||
          ++attachTries_ >= kAttachTries)
        StopAttaching();
    });
  }
  void StopAttaching() {
    if (attachTimer_) loop_.StopTimer(attachTimer_);
    attachTimer_ = 0;
  }

  void Send(const std::string& text, bool secret) {
    if (OnSend) OnSend(text, secret);
    link_.SendLine(text, secret);
  }

  TEngineLink& link_;
  TEventLoop& loop_;
  TControl control_;
  TEventLoop::TimerId attachTimer_ = 0;
  int attachTries_ = 0;
};

}  // namespace corvel
