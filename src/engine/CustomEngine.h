// The abstract engine adapter: events, the stored choices of the connection selection, the
// communicating state, and the operations every adapter implements.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineEnv.h"

namespace corvel {

class TWrappedCustomEngine {
 public:
  using TOnReceiveData = std::function<void(TWrappedCustomEngine& sender, const std::string& data)>;
  using TNotifyEvent = std::function<void()>;

  explicit TWrappedCustomEngine(TEngineEnv& env);
  // Each adapter's destructor calls Disconnect (a base destructor cannot reach it).
  virtual ~TWrappedCustomEngine() = default;
  TWrappedCustomEngine(const TWrappedCustomEngine&) = delete;
  TWrappedCustomEngine& operator=(const TWrappedCustomEngine&) = delete;

  virtual std::string GetExeName() { return {}; }
  virtual void SetSelect(const std::string& value);
  virtual void SetMacro(const std::string& value);
  virtual void SetAccess(int value);
  virtual void SetBinMode(bool value) { binMode_ = value; }
  virtual void DoDisconnected();
  virtual void DoConnected();
  virtual void DoClose();
  virtual bool Execute(const std::string& path) = 0;
  virtual bool Connect() = 0;
  virtual void Disconnect() = 0;
  virtual void GetAccessList(std::vector<std::string>& list) = 0;
  // One line, with its carriage return; false when it did not leave.
  virtual bool SendData(const std::string& text) = 0;
  virtual std::string GetEngineName() = 0;

  std::string GetSelect();
  std::string GetMacro();
  int GetAccess();
  bool BinMode() const { return binMode_; }
  const std::string& RegRoot() const { return regRoot_; }
  void SetRegRoot(std::string root) { regRoot_ = std::move(root); }
  bool Communicating() const { return communicating_; }
  THwnd EngineWindow() const { return engineWindow_; }

  TOnReceiveData OnReceiveData;
  TNotifyEvent OnDisconnect;
  TNotifyEvent OnConnect;
  TNotifyEvent OnClose;

 protected:
  // Raises OnReceiveData, an empty line as "/Notification null".
  void Deliver(const std::string& line);
  void Trace(const std::string& text);
  // `sent command "<name>" to <exe>` and `received event "<name>" from <exe>`.
  void TraceCommand(const std::string& name, const std::string& exe, const char* verb = "sent");
  void TraceEvent(const std::string& name, const std::string& exe);
  // The first top-level window of class `className` of the process just started, once the
  // process has become idle (has made its windows); 0 when it ends or 10,000 ms pass first.
  THwnd WaitForEngineWindow(pid_t pid, const char* className);

  TEngineEnv& env_;
  THwnd engineWindow_ = 0;

 private:
  std::string CommKey() const;
  std::string regRoot_;
  bool binMode_ = false;
  bool communicating_ = false;
};

extern const char kNotificationNull[];  // "/Notification null"

}  // namespace corvel
