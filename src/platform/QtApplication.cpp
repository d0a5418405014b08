#include "platform/QtApplication.h"

#include <cstdio>
#include <string>

#include "log/Trace.h"

namespace corvel {
namespace {
std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQtApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandOver(std::current_exception());
    return true;
  }
}

void TQtApplication::HandOver(std::exception_ptr error) {
  if (loop_ && loop_->HasExceptionHook()) {
    try {
      loop_->HandleException(error);
      return;
    } catch (...) {
      error = std::current_exception();  // the hook itself failed
    }
  }
  const std::string message = MessageOf(error);
  Tracer().TraceValue(0, "exception in an event handler: " + message);
  std::fprintf(stderr, "corvel: exception in an event handler: %s\n", message.c_str());
}

}  // namespace corvel
