// The event loop of the windowed program, on Qt's loop: posted work as queued calls, timers as
// Qt timers, watched sockets as socket notifiers, waits as nested Qt loops. It lives on the
// thread that made it (the user-interface thread, after the QApplication); Post may be called
// from any thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/EventLoop.h"

class QEventLoop;
class QSocketNotifier;

namespace corvel {

class TQtLoopContext;

class QtEventLoop : public TEventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  void Post(std::function<void()> work) override;
  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) override;
  TimerId SingleShot(std::uint32_t delayMs, std::function<void()> work) override;
  void StopTimer(TimerId id) override;
  WatchId WatchReadable(int fd, std::function<void()> onReadable) override;
  void Unwatch(WatchId id) override;
  std::uint32_t TickCount() const override;
  TLocalTime LocalTime() const override;
  // A nested Qt loop until `ms` have passed or Quit is called.
  void Wait(std::uint32_t ms) override;
  void ProcessPending() override;
  // The outermost Run is the application's own loop (QApplication::exec), so that closing the
  // last window ends it too; a nested Run is a nested loop. Quit ends the innermost Run and the
  // waits inside it; with nothing running it does nothing.
  void Run() override;
  void Quit() override;

  // What becomes of an exception that no hook takes: it cannot cross Qt's loop, so it is traced
  // and written to the standard error, and the program goes on.
  static void ReportUncaught(std::exception_ptr error);

 private:
  friend class TQtLoopContext;
  struct Timer {
    int qtId;
    bool single;
    std::function<void()> fn;
  };
  struct Watch {
    int fd;
    QSocketNotifier* notifier;
    std::function<void()> fn;
  };
  // A Run or a Wait in progress, innermost last.
  struct Frame {
    QEventLoop* loop;  // null for the application's loop
    bool run;
  };
  class TFrameScope;

  // Runs what the loop serves; nothing escapes into Qt.
  void Serve(const std::function<void()>& work);
  void OnQtTimer(int qtId);
  void OnReadable(WatchId id);
  void DropNotifier(WatchId id, QSocketNotifier* notifier);

  std::unique_ptr<TQtLoopContext> context_;
  std::map<TimerId, Timer> timers_;
  std::map<int, TimerId> byQtId_;
  std::map<WatchId, Watch> watches_;
  std::vector<WatchId> serving_;  // the watches whose handlers run now, innermost last
  std::vector<Frame*> frames_;
  std::uint64_t nextId_ = 1;
};

}  // namespace corvel
