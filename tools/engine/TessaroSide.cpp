// テッサロ's side: an application window "TApplication" titled "テッサロ" (until a line is
// open) and the form "TTessaroForm" that opens the line to an access-point file, starts and
// stops communicating with a receiver window, and sends lines; received lines and the line
// closing go to the receiver.
#include "HostLine.h"
#include "Sides.h"
#include "Targets.h"

namespace corvel::standin {
namespace {

enum : std::uint32_t {
  kSendLine = kWmUser + 0,
  kOpenLine = kWmUser + 2,
  kAdapterGone = kWmUser + 3,
  kCommunicating = kWmUser + 4,
  kLineReceived = kWmUser + 0,
  kLineClosed = kWmUser + 1,
};
constexpr char kTitle[] = "\x83\x65\x83\x62\x83\x54\x83\x8d";  // テッサロ

class TTessaro {
 public:
  explicit TTessaro(TSideContext& ctx)
      : ctx_(ctx),
        line_(
            ctx.loop, ctx.log, [this](std::string_view d) { Received(d); },
            [this] { Closed(); }) {
    app_ = ctx.hub.CreateWindow("TApplication", kTitle, nullptr);
    form_ = ctx.hub.CreateWindow("TTessaroForm", kTitle,
                                 [this](const TIpcMessage& m) { return Handle(m); });
  }
  bool Ready() const { return app_ && form_; }

 private:
  TIpcReply Handle(const TIpcMessage& m) {
    switch (m.msg) {
      case kOpenLine: {
        std::string name = BlockText(m.payload);
        if (!name.empty()) ctx_.loop.Post([this, name] { Open(name); });
        return {1, {}};
      }
      case kCommunicating:
        receiver_ = m.sent ? static_cast<THwnd>(m.wparam) : 0;
        return {1, {}};
      case kSendLine:
        return {line_.Send(BlockText(m.payload)) ? 1 : 0, {}};
      case kAdapterGone:
        receiver_ = 0;
        return {1, {}};
      case kWmSysCommand:
        ctx_.log.Write("minimised");
        return {};
      default:
        return {};
    }
  }

  void Open(const std::string& name) {
    std::string error;
    auto target = ReadTargetFile(ctx_.exeFolder + "/" + name, &error);
    if (!target) ctx_.log.Write("cannot open the line: " + error);
    if (target && line_.Open(*target)) {
      app_->SetTitle(std::string(kTitle) + " - " + name);
      return;
    }
    Closed();
  }

  void Closed() {
    app_->SetTitle(kTitle);
    if (receiver_) ctx_.hub.Post(receiver_, kLineClosed, 0, 0);
  }

  void Received(std::string_view data) {
    splitter_.Feed(data, [this](const std::string& piece) {
      queue_.Push(Block(WithoutLeadingLf(piece)));
    });
  }

  TSideContext& ctx_;
  THostLine line_;
  std::unique_ptr<TIpcWindow> app_, form_;
  THwnd receiver_ = 0;
  TCrSplitter splitter_;
  TDeliveryQueue queue_{ctx_.loop, ctx_.log,
                        [this](const std::string& block) {
                          return !receiver_ || ctx_.hub.Post(receiver_, kLineReceived, 0, 0, block);
                        },
                        [this](bool pause) { line_.SetPaused(pause); }};
};

}  // namespace

int RunTessaro(TSideContext& ctx) {
  TTessaro engine(ctx);
  if (!engine.Ready()) {
    ctx.log.Write("cannot make the engine's windows");
    return 1;
  }
  ctx.loop.Run();
  return 0;
}

}  // namespace corvel::standin
