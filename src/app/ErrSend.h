// The application's error handler: every exception that escapes to the loop is appended as a
// record to "Error.log" in the program folder, and the user is told.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/SysInfo.h"
#include "platform/UiServices.h"
#include "settings/GenRegist.h"

namespace corvel {

// What the handler reads of and does to the rest of the program.
struct TErrorHandlerHooks {
  std::function<std::string()> engineName;          // the current engine's name
  std::function<void(bool)> setTimerHandler;        // the input window's six-second handler on/off
  std::function<TSystemInfo()> systemInfo = ReadSystemInfo;
};

class TErrorHandler {
 public:
  static constexpr const char* kVersion = "Ver1.39n13";

  TErrorHandler(std::string errorLogPath, TEventLoop& loop, TUiServices& ui,
                const TRegSettings& settings, TErrorHandlerHooks hooks);
  ~TErrorHandler();
  TErrorHandler(const TErrorHandler&) = delete;
  TErrorHandler& operator=(const TErrorHandler&) = delete;

  // Becomes the loop's exception hook; the sender is the class of the operation that failed.
  void Install();
  // Handles one exception; never throws. `senderClass` names the object that raised it.
  void AppException(std::string_view senderClass, std::exception_ptr error);

  // The record's lines (without line ends), as written to the log.
  std::vector<std::string> Record(std::string_view senderClass, std::exception_ptr error) const;
  // The message shown to the user.
  std::string UserMessage() const;

 private:
  void WriteRecord(std::string_view senderClass, std::exception_ptr error);

  std::string errorLogPath_;
  TEventLoop& loop_;
  TUiServices& ui_;
  const TRegSettings& settings_;
  TErrorHandlerHooks hooks_;
  bool installed_ = false;
  // Taken before the trace file is reopened, which clears the call stack.
  std::vector<std::string> tracedEvents_, tracedCalls_;
  std::string currentObject_;
};

// The class name of what was thrown ("std::runtime_error"), or "" when nothing or not known.
std::string ExceptionClassName(std::exception_ptr error);

}  // namespace corvel
