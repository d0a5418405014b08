// MopTerm's side: a window "MopFrameWnd" and the DDE server "Mopterm", topic "Pilot". Executes
// "#P" + macro (the host-open macros "ﾎｽﾄN接続" and "linechck") and "#S" + text; received lines
// go out on the advise item "RecData" as "#R" + line, the line closing as "#P".
#include <cstdlib>

#include "HostLine.h"
#include "Sides.h"
#include "Targets.h"
#include "platform/Dde.h"
#include "platform/SystemFolders.h"

namespace corvel::standin {
namespace {

constexpr char kHostOpen[] = "\xce\xbd\xc4";      // ﾎｽﾄ
constexpr char kOpenTail[] = "\x90\xda\x91\xb1";  // 接続

class TMopTerm {
 public:
  explicit TMopTerm(TSideContext& ctx)
      : ctx_(ctx),
        line_(
            ctx.loop, ctx.log, [this](std::string_view d) { Received(d); },
            [this] { queue_.Push(Block("#P")); }),
        server_(ctx.hub, "Mopterm", [this](const TDdeRequest& r) { return Handle(r); }) {
    window_ = ctx.hub.CreateWindow("MopFrameWnd", "MopTerm", [this](const TIpcMessage& m) {
      if (m.msg == kWmSysCommand) ctx_.log.Write("minimised");
      return TIpcReply{};
    });
  }
  bool Ready() const { return window_ && server_.Registered(); }

 private:
  TDdeAnswer Handle(const TDdeRequest& r) {
    switch (r.type) {
      case TDdeType::Connect:
        return {DdeNameEqual(r.topic, "Pilot"), {}};
      case TDdeType::WildConnect:
        return {true, {{"Mopterm", "Pilot"}}};
      case TDdeType::AdviseStart:
        return {DdeNameEqual(r.item, "RecData"), {}};
      case TDdeType::Execute:
        Execute(BlockText(r.data));
        return {true, {}};
      default:
        return {true, {}};
    }
  }

  void Execute(const std::string& command) {
    if (command.rfind("#S", 0) == 0) {
      if (!line_.Send(command.substr(2))) ctx_.log.Write("no line to send on");
    } else if (command == "#Plinechck") {
      if (!line_.IsOpen()) ctx_.log.Write("line check: the line is closed");
    } else if (int n = HostOpenNumber(command); n >= 0) {
      ctx_.loop.Post([this, n] { OpenHost(n); });
    } else {
      ctx_.log.Write("command not understood: " + command);
    }
  }

  // N of a host-open macro "#Pﾎｽﾄ" N "接続"; -1 for any other command.
  static int HostOpenNumber(const std::string& command) {
    const std::string head = std::string("#P") + kHostOpen;
    const std::string tail = kOpenTail;
    if (command.size() <= head.size() + tail.size() || command.rfind(head, 0) != 0 ||
        command.compare(command.size() - tail.size(), tail.size(), tail) != 0)
      return -1;
    const std::string digits =
        command.substr(head.size(), command.size() - head.size() - tail.size());
    if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(digits.c_str());
  }

  void OpenHost(int n) {
    auto ini = ReadIni(WindowsFolder() + "/Mopterm.ini");
    auto it = ini.find("HOST" + std::to_string(n));
    TTarget target;
    if (it == ini.end()) {
      ctx_.log.Write("cannot open the line: no [HOST" + std::to_string(n) + "] in Mopterm.ini");
    } else if (!ParseAddress(it->second["Address"], target)) {
      ctx_.log.Write("cannot open the line: [HOST" + std::to_string(n) +
                     "] names no Address=ADDRESS:PORT");
    } else {
      target.id = it->second["UserID"];
      target.password = it->second["Password"];
      if (line_.Open(target)) return;
    }
    queue_.Push(Block("#P"));
  }

  void Received(std::string_view data) {
    splitter_.Feed(data, [this](const std::string& piece) {
      queue_.Push(Block("#R" + WithoutLeadingLf(piece)));
    });
  }

  TSideContext& ctx_;
  THostLine line_;
  TDdeServerEndpoint server_;
  std::unique_ptr<TIpcWindow> window_;
  TCrSplitter splitter_;
  // A line no advising program took waits (also before the program starts its advise loop).
  TDeliveryQueue queue_{ctx_.loop, ctx_.log,
                        [this](const std::string& data) { return server_.Advise("RecData", data) > 0; },
                        [this](bool pause) { line_.SetPaused(pause); }};
};

}  // namespace

int RunMopTerm(TSideContext& ctx) {
  TMopTerm engine(ctx);
  if (!engine.Ready()) {
    ctx.log.Write("cannot make the engine's window and DDE service");
    return 1;
  }
  ctx.loop.Run();
  return 0;
}

}  // namespace corvel::standin
