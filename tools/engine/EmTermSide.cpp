// EmTerm95's side: a main window "EmTerm32Class" with a child "Edit" that takes the text to
// send (window text, then the Enter key), the start-up macro of its command line, and every
// received line poked into the program's DDE server ("Corvel", "PeltaDDEConv0").
#include <fstream>

#include "HostLine.h"
#include "Sides.h"
#include "platform/Dde.h"

namespace corvel::standin {
namespace {

constexpr char kKey[] = "Software\\Emsoft\\EmTerm\\Directory";

class TEmTerm {
 public:
  explicit TEmTerm(TSideContext& ctx)
      : ctx_(ctx),
        line_(
            ctx.loop, ctx.log, [this](std::string_view d) { Received(d); },
            [this] { ctx_.log.Write("the host hung up"); }),
        dde_(ctx.hub, nullptr, nullptr),
        queue_(
            ctx.loop, ctx.log, [this](const std::string& l) { return Poke(l); },
            [this](bool pause) { line_.SetPaused(pause); }) {
    main_ = ctx.hub.CreateWindow("EmTerm32Class", "EmTerm95", [this](const TIpcMessage& m) {
      if (m.msg == kWmSysCommand) ctx_.log.Write("minimised");
      return TIpcReply{};
    });
    if (main_)
      edit_ = ctx.hub.CreateWindow(
          "Edit", "", [this](const TIpcMessage& m) { return Edit(m); }, main_->Handle());
  }

  bool Ready() const { return main_ && edit_; }

  void RunMacroFromCommandLine() {
    // Emterm.exe SCRIPT /r MACRO
    const auto& a = ctx_.args;
    for (size_t i = 0; i + 1 < a.size(); ++i)
      if (a[i] == "/r") RunMacro(Folder("Macro") + "/" + a[i + 1], 0);
  }

 private:
  std::string Folder(const char* value) {
    auto v = ctx_.hive.ReadValue(THiveRoot::CurrentUser, kKey, value);
    return v ? v->data : std::string();
  }

  static std::string Quoted(const std::string& line) {
    auto a = line.find('"');
    auto b = line.find('"', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos) return {};
    return line.substr(a + 1, b - a - 1);
  }

  void RunMacro(const std::string& path, int depth) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      ctx_.log.Write("macro file missing: " + path);
      return;
    }
    std::vector<bool> skip;  // one entry per open "if": whether its current branch is skipped
    std::vector<bool> taken;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      auto first = line.find_first_not_of(' ');
      if (first == std::string::npos || line[first] == '\'') continue;
      line.erase(0, first);
      bool skipping = !skip.empty() && skip.back();
      if (line.rfind("if ", 0) == 0) {
        bool cond = !skipping && line.find("login(") != std::string::npos && line_.IsOpen();
        skip.push_back(skipping || !cond);
        taken.push_back(cond);
      } else if (line == "else") {
        if (!skip.empty()) {
          bool outer = skip.size() > 1 && skip[skip.size() - 2];
          skip.back() = outer || taken.back();
        }
      } else if (line == "end if") {
        if (!skip.empty()) {
          skip.pop_back();
          taken.pop_back();
        }
      } else if (skipping) {
        continue;
      } else if (line.rfind("termopen", 0) == 0) {
        TermOpen(Quoted(line));
      } else if (line.rfind("$include", 0) == 0) {
        std::string name = Quoted(line);
        if (!name.empty() && depth < 4) RunMacro(Folder("Macro") + "/" + name, depth + 1);
      } else if (line.rfind("msgbox", 0) == 0) {
        ctx_.log.Write("message: " + Quoted(line));
      } else if (line.rfind("send", 0) == 0) {
        line_.Send(Quoted(line) + "\r");
      } else {
        ctx_.log.Write("macro line not understood: " + line);
      }
    }
  }

  void TermOpen(const std::string& script) {
    std::string error;
    auto target = ReadTargetFile(Folder("EmTerm") + "/" + script, &error);
    if (!target) {
      ctx_.log.Write("cannot open the line: " + error);
      return;
    }
    line_.Open(*target);
  }

  TIpcReply Edit(const TIpcMessage& m) {
    if (m.msg == kWmSetText) {
      text_ = BlockText(m.payload);
      return {1, {}};
    }
    if (m.msg == kWmChar && m.wparam == 13) {
      if (!line_.Send(text_ + "\r")) ctx_.log.Write("no line to send on");
      text_.clear();
      return {1, {}};
    }
    return {};
  }

  void Received(std::string_view data) {
    splitter_.Feed(data, [this](const std::string& piece) {
      std::string line = WithoutLeadingLf(piece);
      // An empty line still tells the program that one came.
      queue_.Push(line.empty() ? "/Notification null" : line);
    });
  }

  // Lines wait for the program's server to appear, and while it does not take them.
  bool Poke(const std::string& line) {
    if (!dde_.Connected() && !dde_.Connect("Corvel", "PeltaDDEConv0")) return false;
    // Asynchronous pokes: a fast host is not held back by a round trip per line.
    if (dde_.PokeAsync("PeltaDDE0", Block(line))) return true;
    dde_.Disconnect();  // the server is gone or stalled: the next try looks for it anew
    return false;
  }

  TSideContext& ctx_;
  THostLine line_;
  TDdeClientEndpoint dde_;
  std::unique_ptr<TIpcWindow> main_, edit_;
  std::string text_;
  TCrSplitter splitter_;
  TDeliveryQueue queue_;
};

}  // namespace

int RunEmTerm(TSideContext& ctx) {
  TEmTerm engine(ctx);
  if (!engine.Ready()) {
    ctx.log.Write("cannot make the engine's windows");
    return 1;
  }
  ctx.loop.Post([&] { engine.RunMacroFromCommandLine(); });
  ctx.loop.Run();
  return 0;
}

}  // namespace corvel::standin
