#include "engine/WrappedTessaro.h"

#include "engine/EngineTexts.h"
#include "engine/FileList.h"
#include "engine/IniRegistry.h"
#include "platform/Process.h"

namespace corvel {
namespace {

constexpr char kExe[] = "Tessaro.exe";
constexpr char kFormClass[] = "TTessaroForm";
constexpr char kAppClass[] = "TApplication";

}  // namespace

TWrappedTessaro::TWrappedTessaro(TEngineEnv& env) : TWrappedCustomEngine(env) {
  window_ = env_.hub.CreateWindow("TWrappedTessaro", "",
                                  [this](const TIpcMessage& m) { return Handle(m); });
}

TWrappedTessaro::~TWrappedTessaro() {
  if (engineWindow_ != 0) env_.hub.Post(engineWindow_, kAdapterGone, 0, 0);
  Disconnect();
  window_.reset();
}

std::string TWrappedTessaro::GetEngineName() {
  return engine_text::kTessaro;
}

std::string TWrappedTessaro::GetExeName() {
  return RegReadString(env_.hive, "Software\\Tav\\Tessaro", "Directory", "ExeName", "");
}

void TWrappedTessaro::StartWatch() {
  if (watch_ || !window_ || !process_) return;
  watch_ = std::make_unique<TCheckProcessThread>(env_.loop, env_.hub);
  watch_->Start(window_->Handle(), kCommunicatingStopped, process_);
}

bool TWrappedTessaro::OpenLine(const std::string& name) {
  auto block = block_.Fill(name);
  if (!block) {
    Trace("refused an access point name longer than the shared block for " + std::string(kExe));
    return false;
  }
  return env_.hub.Send(engineWindow_, kOpenLine, 0, 0, *block).has_value();
}

THwnd TWrappedTessaro::FormOf(pid_t pid) const {
  for (auto& info : env_.hub.EnumWindows())
    if (info.pid == pid && info.parent == 0 && info.className == kFormClass) return info.handle;
  return 0;
}

bool TWrappedTessaro::Execute(const std::string& path) {
  THwnd app = env_.hub.FindWindow(kAppClass, engine_text::kTessaro);
  if (app == 0) {
    Trace(env_.hub.FindWindow(kFormClass) != 0 ? "not found non-connected Tessaro.exe"
                                               : "not found runnning Tessaro.exe");
    auto pid = StartProcess({path});
    if (pid) {
      process_ = TProcessHandle::Open(*pid);
      StartWatch();
      THwnd form = WaitForEngineWindow(*pid, kFormClass);
      if (form != 0) {
        engineWindow_ = form;
        TraceCommand("Minimize", kExe);
        env_.hub.Post(form, kWmSysCommand, kScMinimize, 0);
        Trace("success to execute Tessaro.exe");
        if (Connect()) {
          env_.loop.Wait(1000);
          const std::string select = GetSelect();
          TraceCommand("Open line to " + select, kExe);
          if (OpenLine(select)) return true;
        }
      }
    }
  } else {
    // The form of that very engine, not of another one that has its line open.
    if (auto info = env_.hub.WindowInfo(app)) engineWindow_ = FormOf(info->pid);
    if (!Connect()) {
      Trace("failure to link Tessaro.exe");
      return false;
    }
    TraceCommand("Open line to ", kExe);  // an empty name: link to the line it has open
    if (OpenLine("")) {
      Trace("success to link running Tessaro.exe");
      return true;
    }
  }
  Trace("failure to link Tessaro.exe");
  return false;
}

bool TWrappedTessaro::Connect() {
  THwnd form = engineWindow_ != 0 && env_.hub.IsWindow(engineWindow_)
                   ? engineWindow_
                   : env_.hub.FindWindow(kFormClass);
  if (form != 0 && window_) {
    if (!process_)
      if (auto info = env_.hub.WindowInfo(form)) process_ = TProcessHandle::Open(info->pid);
    if (process_) {
      engineWindow_ = form;
      StartWatch();
      Trace("success to find running Tessaro.exe");
      TraceCommand("Start communicating", kExe);
      if (env_.hub.Send(form, kCommunicating, static_cast<std::int64_t>(window_->Handle()), 0)) {
        DoConnected();
        Trace("success to talk to running Tessaro.exe");
        return true;
      }
    }
  }
  DoDisconnected();
  Trace("failure to talk to  running Tessaro.exe");
  return false;
}

void TWrappedTessaro::Disconnect() {
  if (engineWindow_ != 0) {
    TraceCommand("Stop communicating", kExe);
    env_.hub.Post(engineWindow_, kCommunicating, 0, 0);
  }
  DoDisconnected();
}

void TWrappedTessaro::DoDisconnected() {
  engineWindow_ = 0;
  process_.Reset();
  watch_.reset();
  TWrappedCustomEngine::DoDisconnected();
}

bool TWrappedTessaro::SendData(const std::string& text) {
  auto block = block_.Fill(text);
  if (!block) {
    // Refused whole rather than cut; the link stays up.
    Trace("refused a line of " + std::to_string(text.size()) +
          " bytes, longer than the shared block for " + kExe);
    return false;
  }
  TraceCommand("Send Line", kExe);
  if (engineWindow_ == 0 || !env_.hub.Send(engineWindow_, kSendLine, 0, 0, *block)) {
    DoDisconnected();
    return false;
  }
  return true;
}

TIpcReply TWrappedTessaro::Handle(const TIpcMessage& m) {
  switch (m.msg) {
    case kLineReceived: {
      TraceEvent("Line Received", kExe);
      std::string text = TSharedBlock::Read(m.payload);
      if (!text.empty() && text.front() == '\n') text.erase(0, 1);
      DoConnected();
      Deliver(text);
      return {1, {}};
    }
    case kLineClosed:
      TraceEvent("Line Closed", kExe);
      DoClose();
      return {1, {}};
    case kCommunicatingStopped:
      TraceEvent("Communicating stopped", kExe);
      DoDisconnected();
      return {1, {}};
    default:
      return {};
  }
}

void TWrappedTessaro::GetAccessList(std::vector<std::string>& list) {
  list.clear();
  std::string exe = GetExeName();
  auto slash = exe.rfind('/');
  if (slash == std::string::npos) return;  // not installed: no folder to look in
  TFileList files;
  files.mask = "*.ap";
  files.Find(exe.substr(0, slash), list);
}

}  // namespace corvel
