#include "engine/WrappedEmTerm.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/EngineTexts.h"
#include "engine/FileList.h"
#include "engine/IniRegistry.h"
#include "platform/Process.h"

namespace corvel {
namespace {

constexpr char kKey[] = "Software\\Emsoft\\EmTerm";
constexpr char kWindowClass[] = "EmTerm32Class";

}  // namespace

TWrappedEmTerm::TWrappedEmTerm(TEngineEnv& env) : TWrappedCustomEngine(env) {}

TWrappedEmTerm::~TWrappedEmTerm() {
  Disconnect();
}

std::string TWrappedEmTerm::GetEngineName() {
  return engine_text::kEmTerm;
}

std::string TWrappedEmTerm::Folder(const char* value) const {
  return RegReadString(env_.hive, kKey, "Directory", value, "");
}

std::string TWrappedEmTerm::GetExeName() {
  std::string folder = Folder("System");
  return folder.empty() ? std::string() : folder + "/Emterm.exe";
}

std::vector<std::string> TWrappedEmTerm::MacroLines(const std::string& select, int access,
                                                    const std::string& macro,
                                                    const TLocalTime& today) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", today.year % 10000, today.month % 100,
                today.day % 100);
  return {
      // 'program title  : EmTerm95 自動起動マクロ
      "'program title  : EmTerm95 \x8e\xa9\x93\xae\x8b\x4e\x93\xae\x83\x7d\x83\x4e\x83\x8d",
      std::string("'updated        : ") + date,
      "'made by        : Corvel",
      // 'note           : このマクロは、自動的に作成されます。
      "'note           : \x82\xb1\x82\xcc\x83\x7d\x83\x4e\x83\x8d\x82\xcd\x81\x41\x8e\xa9\x93\xae"
      "\x93\x49\x82\xc9\x8d\xec\x90\xac\x82\xb3\x82\xea\x82\xdc\x82\xb7\x81\x42",
      "termopen \"" + select + "\"",
      "if login(" + std::to_string(access) + ") > 0 then",
      "  $include \"" + macro + "\"",
      "else",
      // 接続に失敗しました。
      "  msgbox "
      "\"\x90\xda\x91\xb1\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42\",64",
      "end if",
  };
}

bool TWrappedEmTerm::Execute(const std::string& path) {
  if (path.empty()) return false;
  std::string text;
  for (auto& line : MacroLines(GetSelect(), GetAccess(), GetMacro(), env_.loop.LocalTime()))
    text += line + "\r\n";
  std::string macroPath = Folder("Macro") + "/" + kMacroFile;
  std::string tmp = macroPath + ".tmp";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written =
      fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) close(fd);
  if (!written || rename(tmp.c_str(), macroPath.c_str()) != 0) {
    unlink(tmp.c_str());
    Trace("failure to write " + macroPath);
    return false;
  }
  // "PROGRAM SCRIPT /r MACRO", each part one argument: blanks in a folder or a script name
  // cannot split it into others.
  return StartProcess({path, GetSelect(), "/r", kMacroFile}).has_value();
}

bool TWrappedEmTerm::FindWindows() {
  engineWindow_ = 0;
  edit_ = 0;
  for (auto& w : env_.hub.EnumWindows()) {
    if (w.parent == 0 && w.className == kWindowClass) {
      engineWindow_ = w.handle;
      break;
    }
  }
  if (engineWindow_ == 0) return false;
  for (auto& c : env_.hub.ChildWindows(engineWindow_)) {
    if (c.className == "Edit") {
      edit_ = c.handle;
      break;
    }
  }
  return edit_ != 0;
}

bool TWrappedEmTerm::Connect() {
  if (!server_)
    server_ =
        std::make_unique<TDDEServer>(env_.hub, [this](const std::string& t) { ReceivedText(t); });
  if (!FindWindows()) return false;
  DoConnected();
  return true;
}

void TWrappedEmTerm::ReceivedText(const std::string& text) {
  DoConnected();
  Deliver(text);
}

bool TWrappedEmTerm::SendData(const std::string& text) {
  if (!FindWindows()) {
    DoDisconnected();
    return false;
  }
  if (!text.empty()) {
    std::string typed = text.substr(0, text.size() - 1);
    if (!env_.hub.Send(edit_, kWmSetText, 0, 0, typed) || !env_.hub.Send(edit_, kWmChar, 13, 0)) {
      DoDisconnected();
      return false;
    }
  }
  DoConnected();
  return true;
}

void TWrappedEmTerm::Disconnect() {
  server_.reset();
  DoDisconnected();
}

void TWrappedEmTerm::GetAccessList(std::vector<std::string>& list) {
  TFileList files;
  files.mask = "*.Emt";
  files.Find(Folder("EmTerm"), list);
}

}  // namespace corvel
