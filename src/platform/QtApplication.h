// The windowed program's QApplication. An exception that escapes a window's event handler never
// crosses Qt's loop: it goes to the event loop's exception hook (the error handler) and the
// program goes on. Widgets run their handlers through TEventLoop::Guard; this is the net
// under whatever escapes anyway. Qt's own dialogs and standard buttons speak Japanese, as the
// program does.
#pragma once

#include <QApplication>
#include <QTranslator>

#include "platform/EventLoop.h"

namespace corvel {

class TQtApplication : public QApplication {
 public:
  TQtApplication(int& argc, char** argv);

  // The loop whose exception hook takes the exceptions; without one they are reported as
  // QtEventLoop::ReportUncaught does.
  void SetEventLoop(TEventLoop* loop) { loop_ = loop; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void HandOver(std::exception_ptr error);

  TEventLoop* loop_ = nullptr;
  QTranslator qtTexts_;
};

}  // namespace corvel
