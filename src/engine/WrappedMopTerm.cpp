#include "engine/WrappedMopTerm.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/EngineTexts.h"
#include "platform/Process.h"

namespace corvel {
namespace {

constexpr char kExe[] = "MopTerm.exe";
constexpr char kWindowClass[] = "MopFrameWnd";

}  // namespace

TWrappedMopTerm::TWrappedMopTerm(TEngineEnv& env) : TWrappedCustomEngine(env) {}

TWrappedMopTerm::~TWrappedMopTerm() {
  Disconnect();
}

std::string TWrappedMopTerm::GetEngineName() {
  return engine_text::kMopTerm;
}

std::string TWrappedMopTerm::GetExeName() {
  auto v = env_.hive.ReadValue(THiveRoot::ClassesRoot, "MopTerm\\Shell\\Open\\Command", "");
  if (!v || v->type != THiveValue::String) return {};
  return v->data.substr(0, v->data.find(' '));
}

bool TWrappedMopTerm::Execute(const std::string& path) {
  Trace("trial to execute MopTerm.exe");
  auto pid = StartProcess({path});
  THwnd w = pid ? WaitForEngineWindow(*pid, kWindowClass) : 0;
  if (w == 0) return false;
  engineWindow_ = w;
  Trace("success to execute MopTerm.exe");
  if (!Connect()) return false;
  env_.loop.Wait(1000);
  std::vector<std::string> hosts;
  GetAccessList(hosts);
  const std::string select = GetSelect();
  auto at = std::find(hosts.begin(), hosts.end(), select);
  int position = at == hosts.end() ? 0 : static_cast<int>(at - hosts.begin()) + 1;
  char macro[64];
  std::snprintf(macro, sizeof macro, engine_text::kHostOpenMacro, position);
  TraceCommand("Open Line", kExe, "send");
  return client_->Execute(std::string("#P") + macro);
}

bool TWrappedMopTerm::Connect() {
  if (engineWindow_ == 0 || !env_.hub.IsWindow(engineWindow_))
    engineWindow_ = env_.hub.FindWindow(kWindowClass);
  if (engineWindow_ != 0) {
    client_ = std::make_unique<TEXDDEClient>(
        env_.hub,
        [this](const std::string& line) {
          TraceEvent("Line Received", kExe);
          DoConnected();
          Deliver(line);
        },
        [this] {
          TraceEvent("Line Closed", kExe);
          DoClose();
        });
    if (client_->Connected()) {
      DoConnected();
      Trace("success to talk to MopTerm.exe");
      return true;
    }
    client_.reset();
  }
  Trace("failure to talk to MopTerm.exe");
  return false;
}

bool TWrappedMopTerm::SendData(const std::string& text) {
  // A conversation whose server has gone is no link: the send fails and says so.
  if (client_ && client_->Connected()) {
    client_->Execute("#Plinechck");
    if (client_->Execute("#S" + text)) return true;
  }
  DoDisconnected();
  return false;
}

void TWrappedMopTerm::Disconnect() {
  client_.reset();
  DoDisconnected();
}

void TWrappedMopTerm::GetAccessList(std::vector<std::string>& list) {
  list.clear();
  std::ifstream in(env_.windowsFolder + "/Mopterm.ini", std::ios::binary);
  std::string line;
  bool inHost = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("[HOST", 0) == 0) {
      inHost = true;
    } else if (inHost && line.rfind("HostName=", 0) == 0) {
      list.push_back(line.substr(9));
      inHost = false;
    }
  }
}

}  // namespace corvel
