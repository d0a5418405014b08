// 秀Term's side: a window "HideTermFrameClass" that executes commands ("hangup",
// connect "HOST"), sends data, answers "query online", and hands received text to the
// receiver window it was given, line by line or in binary mode as it came.
#include "HostLine.h"
#include "Sides.h"

namespace corvel::standin {
namespace {

enum : std::uint32_t {
  kExecuteCommand = kWmUser + 70,
  kSendData = kWmUser + 51,
  kEndReceiver = kWmUser + 4,
  kSetBinaryMode = kWmUser + 18,
  kSetReceiver2 = kWmUser + 73,
  kQueryOnline = kWmUser + 11,
  kLineReceived = kWmUser + 5,
};
constexpr char kHostKey[] = "Software\\Hidemaruo\\HideTerm95\\Host\\";

class THideTerm {
 public:
  explicit THideTerm(TSideContext& ctx)
      : ctx_(ctx),
        line_(
            ctx.loop, ctx.log, [this](std::string_view d) { Received(d); },
            [this] { ctx_.log.Write("the host hung up"); }),
        queue_(
            ctx.loop, ctx.log,
            [this](const std::string& block) {
              return !receiver_ || ctx_.hub.Post(receiver_, kLineReceived, 0, 0, block);
            },
            [this](bool pause) { line_.SetPaused(pause); }) {
    window_ = ctx.hub.CreateWindow("HideTermFrameClass", "HideTerm",
                                   [this](const TIpcMessage& m) { return Handle(m); });
  }
  bool Ready() const { return window_ != nullptr; }

 private:
  TIpcReply Handle(const TIpcMessage& m) {
    switch (m.msg) {
      case kExecuteCommand:
        Execute(BlockText(m.payload));
        return {1, {}};
      case kSendData: {
        std::string text = BlockText(m.payload);
        if (m.lparam >= 0 && static_cast<size_t>(m.lparam) < text.size())
          text.resize(static_cast<size_t>(m.lparam));
        return {line_.Send(text) ? 1 : 0, {}};
      }
      case kEndReceiver:
        receiver_ = 0;
        return {1, {}};
      case kSetBinaryMode:
      case kSetReceiver2:
        receiver_ = static_cast<THwnd>(m.wparam);
        binary_ = m.msg == kSetBinaryMode;
        splitter_.Clear();
        return {1, {}};
      case kQueryOnline:
        return {line_.IsOpen() ? 1 : 0, {}};
      case kWmSysCommand:
        ctx_.log.Write("minimised");
        return {};
      default:
        return {};
    }
  }

  void Execute(const std::string& command) {
    if (command == "hangup") {
      line_.Close();
      return;
    }
    if (command.rfind("connect ", 0) == 0) {
      std::string host = command.substr(8);
      if (host.size() >= 2 && host.front() == '"' && host.back() == '"')
        host = host.substr(1, host.size() - 2);
      // Opened after the answer, so that the program does not wait for the host.
      ctx_.loop.Post([this, host] { Connect(host); });
      return;
    }
    ctx_.log.Write("command not understood: " + command);
  }

  void Connect(const std::string& host) {
    auto value = [&](const char* name) {
      auto v = ctx_.hive.ReadValue(THiveRoot::CurrentUser, kHostKey + host, name);
      return v ? v->data : std::string();
    };
    TTarget target;
    if (!ctx_.hive.KeyExists(THiveRoot::CurrentUser, kHostKey + host)) {
      ctx_.log.Write("cannot open the line: no host entry " + host);
      return;
    }
    if (!ParseAddress(value("Host"), target)) {
      ctx_.log.Write("cannot open the line: host entry " + host + " names no ADDRESS:PORT");
      return;
    }
    target.id = value("UserID");
    target.password = value("Password");
    line_.Open(target);
  }

  void Received(std::string_view data) {
    if (receiver_ == 0) return;
    if (binary_) {
      queue_.Push(Block(data));
      return;
    }
    splitter_.Feed(data, [this](const std::string& piece) {
      queue_.Push(Block(piece));
    });
  }

  TSideContext& ctx_;
  THostLine line_;
  std::unique_ptr<TIpcWindow> window_;
  THwnd receiver_ = 0;
  bool binary_ = false;
  TCrSplitter splitter_;
  TDeliveryQueue queue_;
};

}  // namespace

int RunHideTerm(TSideContext& ctx) {
  THideTerm engine(ctx);
  if (!engine.Ready()) {
    ctx.log.Write("cannot make the engine's window");
    return 1;
  }
  ctx.loop.Run();
  return 0;
}

}  // namespace corvel::standin
