#include "log/Log.h"

#include <cstdio>

#include "log/Trace.h"
#include "platform/EventLoop.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

namespace corvel {

namespace {

constexpr const char* kCannotCreate =  // "ログが作成できません。"
    "\x83\x8d\x83\x4f\x82\xaa\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";
constexpr const char* kCaption = "\x83\x52\x83\x8b\x83\x78\x83\x8b";  // "コルベル"
constexpr std::string_view kStartWord = "Log\x8a\x4a\x8e\x6e ";       // "Log開始 "
constexpr std::string_view kEndWord = "Log\x8f\x49\x97\xb9 ";         // "Log終了 "

bool IsBlankAt(std::string_view s, size_t i, size_t& width) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c <= 0x20) {
    width = 1;
    return true;
  }
  if (s.substr(i, 2) == "\x81\x40") {  // full-width space
    width = 2;
    return true;
  }
  return false;
}

}  // namespace

bool PageLogAccepts(std::string_view line, bool commandOn) {
  // What the line is after width normalisation and trimming: only its first character matters.
  size_t i = 0, width = 0;
  while (i < line.size() && IsBlankAt(line, i, width)) i += width;
  if (i == line.size()) return false;
  bool command = line[i] == '/' || line.substr(i, 2) == "\x81\x5e";  // "/" or "／"
  return !(command && commandOn);
}

TLog::TLog(TLogSettings settings, const std::string& programFolder, const TEventLoop& loop,
           TUiServices& ui, const ILogState& state)
    : settings_(std::move(settings)),
      programFolder_(programFolder),
      loop_(loop),
      ui_(ui),
      state_(state) {
  TTraceScope scope('O', "TLog", "Create");
  OpenLog();
}

TLog::~TLog() {
  TTraceScope scope('O', "TLog", "Destroy");
  CloseLog();
}

void TLog::OpenLog() {
  TTraceScope scope('O', "TLog", "OpenLog");
  Tracer().TraceMessage('O', "Open Log");
  TLocalTime now = loop_.LocalTime();
  char date[16];
  std::snprintf(date, sizeof date, "%02d%02d%02d", now.year % 100, now.month, now.day);
  path_ = Folder() + "/" + settings_.preName + date + ".log";
  if (!settings_.Active) return;
  if (file_) std::fclose(file_);
  file_ = OpenPrivateFile(path_, true);
  if (!file_) {
    Fail();
    return;
  }
  WriteBanner(kStartWord);
}

void TLog::CloseLog() {
  TTraceScope scope('O', "TLog", "CloseLog");
  Tracer().TraceMessage('O', "CLose Log");
  if (!settings_.Active || !file_) return;
  // A failure while closing is ignored.
  closing_ = true;
  WriteBanner(kEndWord);
  closing_ = false;
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void TLog::Flush() {
  if (file_ && std::fflush(file_) != 0) Fail();
}

void TLog::WriteBanner(std::string_view word) {
  TLocalTime now = loop_.LocalTime();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  std::string banner = "   ========  ";
  banner.append(word).append(stamp).append("  ========");
  Write("");
  Write(banner);
  Write("");
}

void TLog::Write(std::string_view line) {
  if (!file_) return;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2) {
    if (!closing_) Fail();
  }
}

void TLog::Fail() {
  // Logging stops for the rest of the run; the message is shown once for the failure.
  if (file_) std::fclose(file_);
  file_ = nullptr;
  settings_.Active = false;
  ui_.MessageBox(kCannotCreate, kCaption, TMsgButtons::Ok, TMsgIcon::Error);
}

void TLog::WriteLog(std::string_view line) {
  Tracer().TraceMessage('O', "Write Log");
  if (settings_.Active && InChannel()) Write(line);
}

void TLog::WriteUserLog(std::string_view line) {
  Tracer().TraceMessage('O', "Write UserLog");
  if (settings_.Active && settings_.user && InChannel()) Write(line);
}

void TLog::WriteCommandLog(std::string_view line) {
  Tracer().TraceMessage('O', "Write CommandLog");
  if (settings_.Active && settings_.command && InChannel()) Write(line);
}

void TLog::WriteEtcLog(std::string_view line) {
  Tracer().TraceMessage('O', "Write EtcLog");
  if (settings_.Active && settings_.etc && InChannel()) Write(line);
}

void TLog::WritePageLog(std::string_view line) {
  Tracer().TraceMessage('O', "Write PageLog");
  if (!settings_.Active || !settings_.page) return;
  if (!InChannel() && state_.ChatMode() == 0) return;
  if (PageLogAccepts(line, settings_.command)) Write(line);
}

}  // namespace corvel
