// The engine link: the one adapter of the current engine, the received lines handed on, and
// the send queue that lets one line leave per timer tick.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CustomEngine.h"

namespace corvel {

class TEngineLink {
 public:
  using TReceiveNotifyEvent = std::function<void(const std::string& linedata)>;
  using TNotifyEvent = TWrappedCustomEngine::TNotifyEvent;
  static constexpr int kEngineCount = 4;

  explicit TEngineLink(TEngineEnv& env);
  ~TEngineLink();
  TEngineLink(const TEngineLink&) = delete;
  TEngineLink& operator=(const TEngineLink&) = delete;

  void SetEngineIndex(int index);
  int EngineIndex() const { return engineIndex_; }
  const std::vector<std::string>& EngineNames() const { return engineNames_; }
  TWrappedCustomEngine* Engine() const { return engine_.get(); }

  void ReceiveData(TWrappedCustomEngine& sender, const std::string& data);
  // Queues one line; a secret line (a password) shows as asterisks in the trace.
  void SendLine(const std::string& line, bool secret = false);
  bool CoonnectEngine();
  void DisconnectEngine();
  bool ExecuteEngine();
  void ChangeFormStatus(bool visible);
  // Opens the connection selection window (shown by the window layer through OnSelectAccess).
  void SelectAccess();

  std::string GetEngineName() const;
  void GetAccessList(std::vector<std::string>& list) const;
  void SetSelect(const std::string& value);
  std::string GetSelect() const;
  void SetMacro(const std::string& value);
  std::string GetMacro() const;
  void SetAccess(int value);
  int GetAccess() const;
  // The three values of the connection target, saved in one write of the settings.
  void SetTarget(const std::string& select, const std::string& macro, int access);

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool BinMode() const { return binMode_; }
  void SetBinMode(bool value);
  const std::string& RegRoot() const { return regRoot_; }
  void SetRegRoot(std::string root);
  bool Telnet() const { return telnet_; }
  void SetTelnet(bool value) { telnet_ = value; }
  void SetOnDisconnect(TNotifyEvent e);
  void SetOnConnect(TNotifyEvent e);
  void SetOnClose(TNotifyEvent e);
  size_t QueuedLines() const { return queue_.size(); }
  bool SendTimerEnabled() const { return timer_ != 0; }

  TNotifyEvent OnAddSpace;
  TReceiveNotifyEvent OnReceive;
  std::function<void(TEngineLink&)> OnSelectAccess;

 private:
  void Tick();
  void EnableTimer();
  void DisableTimer();
  std::unique_ptr<TWrappedCustomEngine> MakeEngine(int index);

  TEngineEnv& env_;
  std::unique_ptr<TWrappedCustomEngine> engine_;
  std::deque<std::string> queue_;
  std::vector<std::string> engineNames_;
  int engineIndex_ = 0;
  int interval_ = 1000;
  TEventLoop::TimerId timer_ = 0;
  bool binMode_ = false;
  bool telnet_ = false;
  std::string regRoot_;
  TNotifyEvent onDisconnect_, onConnect_, onClose_;
};

}  // namespace corvel
