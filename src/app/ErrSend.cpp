#include "app/ErrSend.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "log/Trace.h"
#include "platform/ProgramFolder.h"

namespace corvel {
namespace {

// コルベルの内部(
constexpr const char* kInternalHead = "\x83R\x83\x8b\x83x\x83\x8b\x82\xcc\x93\xe0\x95\x94(";
// )でエラーが発生しました。
constexpr const char* kInternalTail =
    ")\x82\xc5\x83G\x83\x89\x81[\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81"
    "B";
// お手数ですが、Error.log を
constexpr const char* kPleaseSendHead =
    "\x82\xa8\x8e\xe8\x90\x94\x82\xc5\x82\xb7\x82\xaa\x81"
    "AError.log \x82\xf0 ";
//  までお送りください。
constexpr const char* kPleaseSendTail =
    " \x82\xdc\x82\xc5\x82\xa8\x91\x97\x82\xe8\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81"
    "B";
// なお、次回の自動ナビゲーション時に自動で送信
constexpr const char* kAutoSend1 =
    "\x82\xc8\x82\xa8\x81"
    "A\x8e\x9f\x89\xf1\x82\xcc\x8e\xa9\x93\xae\x83i\x83r\x83Q\x81[\x83V\x83\x87\x83\x93\x8e\x9e"
    "\x82\xc9\x8e\xa9\x93\xae\x82\xc5\x91\x97\x90M";
// することもできます。
constexpr const char* kAutoSend2 =
    "\x82\xb7\x82\xe9\x82\xb1\x82\xc6\x82\xe0\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81"
    "B";
// コルベル
constexpr const char* kAppTitle = "\x83R\x83\x8b\x83x\x83\x8b";

constexpr const char* kDefaultSupportAddress = "corvel-support@example.jp";
// C++ exceptions carry no code address on this platform.
constexpr const char* kUnknownAddress = "00000000";

std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

std::string MessageOf(std::exception_ptr error) {
  if (!error) return "";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "";
  }
}

std::string TimeStamp(const TLocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d:%02d", t.year % 100, t.month, t.day,
                t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

std::string ExceptionClassName(std::exception_ptr error) {
  if (!error) return "";
  try {
    std::rethrow_exception(error);
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? Demangle(type->name()) : std::string();
  }
  return "";
}

TErrorHandler::TErrorHandler(std::string errorLogPath, TEventLoop& loop, TUiServices& ui,
                             const TRegSettings& settings, TErrorHandlerHooks hooks)
    : errorLogPath_(std::move(errorLogPath)),
      loop_(loop),
      ui_(ui),
      settings_(settings),
      hooks_(std::move(hooks)) {}

TErrorHandler::~TErrorHandler() {
  if (installed_) loop_.SetExceptionHook(nullptr);
}

void TErrorHandler::Install() {
  loop_.SetExceptionHook([this](std::exception_ptr e) {
    const std::string sender = Tracer().TakeFailedObject();
    AppException(sender, e);
  });
  installed_ = true;
}

std::vector<std::string> TErrorHandler::Record(std::string_view senderClass,
                                               std::exception_ptr error) const {
  std::vector<std::string> lines;
  lines.push_back("--------------[" + TimeStamp(loop_.LocalTime()) + "]");
  lines.push_back(std::string("Corvel Version  : ") + kVersion);
  for (const auto& e : tracedEvents_) lines.push_back("  Traced Event  : " + e);
  for (const auto& c : tracedCalls_) lines.push_back("  Traced Call   : " + c);
  lines.push_back("  Current Object: " + currentObject_);
  lines.push_back("  Error Object  : " + std::string(senderClass));
  lines.push_back(std::string("  Error Address : ") + kUnknownAddress);
  if (error) {
    lines.push_back("  Error Class   : " + ExceptionClassName(error));
    lines.push_back("  Error Message : " + MessageOf(error));
  }
  lines.push_back("  Com Engine      : " + (hooks_.engineName ? hooks_.engineName() : ""));
  const TSystemInfo sys = hooks_.systemInfo ? hooks_.systemInfo() : TSystemInfo{};
  lines.push_back("  OS Type         : " + sys.osName + " " + sys.osVersion + sys.osExtra);
  lines.push_back("  CPU Type        : " + (sys.cpuType.empty() ? "UnKnown" : sys.cpuType));
  lines.push_back("  Total Memory    : " + FormatMegabytes(sys.totalMemory) + "(" +
                  FormatMegabytes(sys.availableMemory) + ")");
  return lines;
}

std::string TErrorHandler::UserMessage() const {
  const std::string address =
      settings_.ReadRegString("Etc", "SupportMailAddress", kDefaultSupportAddress);
  return std::string(kInternalHead) + kUnknownAddress + kInternalTail + "\n\n" + kPleaseSendHead +
         address + kPleaseSendTail + "\n" + kAutoSend1 + "\n" + kAutoSend2;
}

void TErrorHandler::WriteRecord(std::string_view senderClass, std::exception_ptr error) {
  TTracer& tracer = Tracer();
  tracedEvents_ = tracer.RecentMessages();
  tracedCalls_ = tracer.CallStack();
  currentObject_ = tracer.LastObject();
  tracer.DropUnwound();
  tracer.TraceValue(0, "AppException(" + MessageOf(error) + ")");
  if (tracer.FileOpen()) tracer.StartTrace(tracer.Categories());

  std::FILE* out = OpenPrivateFile(errorLogPath_, true);
  if (!out) throw std::runtime_error("cannot open " + errorLogPath_);
  bool written = true;
  for (std::string line : Record(senderClass, error)) {
    line += "\r\n";
    written = std::fwrite(line.data(), 1, line.size(), out) == line.size() && written;
  }
  if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + errorLogPath_);
  ui_.MessageBox(UserMessage(), kAppTitle, TMsgButtons::Ok, TMsgIcon::Error);
}

void TErrorHandler::AppException(std::string_view senderClass, std::exception_ptr error) {
  const bool hooked = installed_;
  if (hooked) loop_.SetExceptionHook(nullptr);
  if (hooks_.setTimerHandler) hooks_.setTimerHandler(false);
  try {
    WriteRecord(senderClass, error);
  } catch (const std::exception& second) {
    try {
      ui_.MessageBox(std::string("Error Message:") + second.what(), kAppTitle, TMsgButtons::Ok,
                     TMsgIcon::Error);
    } catch (...) {
    }
  } catch (...) {
  }
  try {
    if (hooks_.setTimerHandler) hooks_.setTimerHandler(true);
  } catch (...) {
  }
  if (hooked) Install();
}

}  // namespace corvel
