#include "platform/QtApplication.h"

#include "platform/QtEventLoop.h"

namespace corvel {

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
  QtEventLoop::ReportUncaught(error);
}

}  // namespace corvel
