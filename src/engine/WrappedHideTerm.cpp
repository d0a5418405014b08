#include "engine/WrappedHideTerm.h"

#include <algorithm>

#include "engine/EngineTexts.h"
#include "engine/IniRegistry.h"
#include "platform/Process.h"

namespace corvel {
namespace {

constexpr char kExe[] = "HideTerm.exe";
constexpr char kWindowClass[] = "HideTermFrameClass";
constexpr char kKey[] = "Software\\Hidemaruo\\HideTerm95";

}  // namespace

TWrappedHideTerm::TWrappedHideTerm(TEngineEnv& env) : TWrappedCustomEngine(env) {
  window_ = env_.hub.CreateWindow("TWrappedHideTerm", "",
                                  [this](const TIpcMessage& m) { return Handle(m); });
}

TWrappedHideTerm::~TWrappedHideTerm() {
  Disconnect();
  window_.reset();
}

std::string TWrappedHideTerm::GetEngineName() {
  return engine_text::kHideTerm;
}

std::string TWrappedHideTerm::GetExeName() {
  std::string home = RegReadString(env_.hive, kKey, "Config", "HomeDir", "");
  return home.empty() ? std::string() : home + "/" + kExe;
}

std::optional<TIpcReply> TWrappedHideTerm::Command(const std::string& name, std::uint32_t msg,
                                                   std::int64_t wparam, std::int64_t lparam,
                                                   std::string_view payload) {
  TraceCommand(name, kExe);
  return env_.hub.Send(engineWindow_, msg, wparam, lparam, payload);
}

bool TWrappedHideTerm::ExecuteText(const std::string& name, const std::string& text) {
  auto block = block_.Fill(text);
  if (!block) {
    Trace("refused a command longer than the shared block for " + std::string(kExe));
    return false;
  }
  return Command(name, kExecuteCommand, 0, 0, *block).has_value();
}

void TWrappedHideTerm::StartWatch() {
  if (watch_ || !window_ || !process_) return;
  watch_ = std::make_unique<TCheckProcessThread>(env_.loop, env_.hub);
  watch_->Start(window_->Handle(), kCommunicatingStopped, process_);
}

bool TWrappedHideTerm::Execute(const std::string& path) {
  THwnd w = env_.hub.FindWindow(kWindowClass);
  if (w == 0) {
    Trace("not found runnning HideTerm.exe");
    if (auto pid = StartProcess({path})) {
      process_ = TProcessHandle::Open(*pid);
      StartWatch();
      w = WaitForEngineWindow(*pid, kWindowClass);
      if (w != 0) Trace("success to execute HideTerm.exe");
    }
  } else {
    Trace("found runnning HideTerm.exe");
    if (auto info = env_.hub.WindowInfo(w)) process_ = TProcessHandle::Open(info->pid);
  }
  if (w != 0 && process_) {
    engineWindow_ = w;
    Trace("success to find runnning HideTerm.exe");
    if (Connect()) {
      env_.loop.Wait(1000);
      if (ExecuteText("Hangup", "hangup")) {
        env_.loop.Wait(500);
        std::string select = GetSelect();
        if (ExecuteText("Connect " + select, "connect \"" + select + "\"")) return true;
      }
    }
  }
  Trace("failure to talk to HideTerm.exe");
  return false;
}

bool TWrappedHideTerm::Connect() {
  if (!process_) {
    engineWindow_ = env_.hub.FindWindow(kWindowClass);
    if (engineWindow_ != 0) {
      Trace("success to find runnning HideTerm.exe");
      if (auto info = env_.hub.WindowInfo(engineWindow_))
        process_ = TProcessHandle::Open(info->pid);
      StartWatch();
      if (process_) Trace("success to talk to runnning HideTerm.exe");
    }
  }
  // An engine found already running is watched too, so that its end is noticed.
  StartWatch();
  if (Linked()) {
    SetBinMode(BinMode());
    DoConnected();
    return true;
  }
  Trace("failure to talk to runnning HideTerm.exe");
  DoDisconnected();
  return false;
}

void TWrappedHideTerm::SetBinMode(bool value) {
  TWrappedCustomEngine::SetBinMode(value);
  if (!Linked() || !window_) return;
  buffer_.Clear();
  Command("end receiver", kEndReceiver);
  const auto receiver = static_cast<std::int64_t>(window_->Handle());
  if (value)
    Command("set binary mode", kSetBinaryMode, receiver);
  else
    Command("set receiver 2", kSetReceiver2, receiver);
}

void TWrappedHideTerm::Disconnect() {
  if (Linked()) Command("end receiver", kEndReceiver);
  DoDisconnected();
}

void TWrappedHideTerm::DoDisconnected() {
  engineWindow_ = 0;
  process_.Reset();
  watch_.reset();
  TWrappedCustomEngine::DoDisconnected();
}

bool TWrappedHideTerm::SendData(const std::string& text) {
  auto online = Linked() ? Command("query online", kQueryOnline) : std::nullopt;
  if (!online || online->result == 0) {
    DoDisconnected();
    return false;
  }
  auto block = block_.Fill(text);
  if (!block) {
    // Refused whole rather than cut; the link stays up.
    Trace("refused a line of " + std::to_string(text.size()) +
          " bytes, longer than the shared block for " + kExe);
    return false;
  }
  if (!Command("send data", kSendData, 0, static_cast<std::int64_t>(text.size()), *block)) {
    DoDisconnected();
    return false;
  }
  return true;
}

TIpcReply TWrappedHideTerm::Handle(const TIpcMessage& m) {
  if (m.msg == kLineReceived) {
    TraceEvent("Line received", kExe);
    std::string text = TSharedBlock::Read(m.payload);
    DoConnected();
    if (BinMode()) {
      buffer_.Append(text);
      while (!buffer_.HasNoLine()) Deliver(buffer_.TakeLine());
    } else {
      if (!text.empty() && text.front() == '\n') text.erase(0, 1);
      Deliver(text);
    }
    return {1, {}};
  }
  if (m.msg == kCommunicatingStopped) {
    TraceEvent("Communicating stopped ", kExe);
    DoDisconnected();
    return {1, {}};
  }
  return {};
}

void TWrappedHideTerm::GetAccessList(std::vector<std::string>& list) {
  list.clear();
  for (auto& name : env_.hive.SubKeys(THiveRoot::CurrentUser, std::string(kKey) + "\\Host"))
    if (name != engine_text::kDialEntry && name != engine_text::kTelnetEntry) list.push_back(name);
}

}  // namespace corvel
