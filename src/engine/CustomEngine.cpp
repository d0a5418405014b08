#include "engine/CustomEngine.h"

#include "engine/IniRegistry.h"
#include "log/Trace.h"
#include "platform/Process.h"

namespace corvel {

const char kNotificationNull[] = "/Notification null";

TWrappedCustomEngine::TWrappedCustomEngine(TEngineEnv& env) : env_(env) {}

std::string TWrappedCustomEngine::CommKey() const {
  return regRoot_ + "\\CommEngine";
}

void TWrappedCustomEngine::SetSelect(const std::string& value) {
  if (!regRoot_.empty()) RegWriteString(env_.hive, CommKey(), GetEngineName(), "Select", value);
}

void TWrappedCustomEngine::SetMacro(const std::string& value) {
  if (!regRoot_.empty()) RegWriteString(env_.hive, CommKey(), GetEngineName(), "Macro", value);
}

void TWrappedCustomEngine::SetAccess(int value) {
  if (!regRoot_.empty()) RegWriteInteger(env_.hive, CommKey(), GetEngineName(), "Access", value);
}

std::string TWrappedCustomEngine::GetSelect() {
  return regRoot_.empty() ? std::string()
                          : RegReadString(env_.hive, CommKey(), GetEngineName(), "Select", "");
}

std::string TWrappedCustomEngine::GetMacro() {
  return regRoot_.empty() ? std::string()
                          : RegReadString(env_.hive, CommKey(), GetEngineName(), "Macro", "");
}

int TWrappedCustomEngine::GetAccess() {
  return regRoot_.empty() ? 0 : RegReadInteger(env_.hive, CommKey(), GetEngineName(), "Access", 0);
}

void TWrappedCustomEngine::DoDisconnected() {
  if (!communicating_) return;
  Trace("communicating stopped");
  communicating_ = false;
  if (OnDisconnect) OnDisconnect();
}

void TWrappedCustomEngine::DoConnected() {
  if (communicating_) return;
  Trace("communicating started");
  communicating_ = true;
  if (OnConnect) OnConnect();
}

void TWrappedCustomEngine::DoClose() {
  if (OnClose) OnClose();
}

void TWrappedCustomEngine::Deliver(const std::string& line) {
  if (OnReceiveData) OnReceiveData(*this, line.empty() ? std::string(kNotificationNull) : line);
}

void TWrappedCustomEngine::Trace(const std::string& text) {
  Tracer().TraceMessage('L', text);
}

void TWrappedCustomEngine::TraceCommand(const std::string& name, const std::string& exe,
                                        const char* verb) {
  if (Tracer().IsOn('L')) Trace(std::string(verb) + " command \"" + name + "\" to " + exe);
}

void TWrappedCustomEngine::TraceEvent(const std::string& name, const std::string& exe) {
  if (Tracer().IsOn('L')) Trace("received event \"" + name + "\" from " + exe);
}

THwnd TWrappedCustomEngine::WaitForEngineWindow(pid_t pid, const char* className) {
  constexpr std::uint32_t kIdleTimeoutMs = 10000;
  const std::uint32_t start = env_.loop.TickCount();
  if (!WaitForInputIdle(env_.hub, env_.loop, pid, kIdleTimeoutMs)) return 0;
  // Idle here means one window made; the one asked for may come a moment later.
  TProcessHandle process = TProcessHandle::Open(pid);
  for (;;) {
    for (auto& w : env_.hub.EnumWindows())
      if (w.pid == pid && w.parent == 0 && w.className == className) return w.handle;
    if (!process || process.Ended() || env_.loop.TickCount() - start >= kIdleTimeoutMs) return 0;
    env_.loop.Wait(10);
  }
}

}  // namespace corvel
