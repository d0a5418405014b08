#include "platform/QtEventLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "log/Trace.h"
#include "platform/InputEnd.h"

namespace corvel {

// The object the loop's queued calls, timers and notifiers belong to.
class TQtLoopContext : public QObject {
 public:
  explicit TQtLoopContext(QtEventLoop& loop) : loop_(loop) {}

 protected:
  void timerEvent(QTimerEvent* event) override { loop_.OnQtTimer(event->timerId()); }

 private:
  QtEventLoop& loop_;
};

// Keeps a Run or Wait on the frame stack while it lasts, even when an exception unwinds it.
class QtEventLoop::TFrameScope {
 public:
  TFrameScope(QtEventLoop& loop, Frame& frame) : loop_(loop) { loop_.frames_.push_back(&frame); }
  ~TFrameScope() { loop_.frames_.pop_back(); }
  TFrameScope(const TFrameScope&) = delete;
  TFrameScope& operator=(const TFrameScope&) = delete;

 private:
  QtEventLoop& loop_;
};

QtEventLoop::QtEventLoop() : context_(std::make_unique<TQtLoopContext>(*this)) {}

QtEventLoop::~QtEventLoop() {
  for (auto& [id, t] : timers_) context_->killTimer(t.qtId);
  for (auto& [id, w] : watches_) {
    w.notifier->setEnabled(false);
    delete w.notifier;
  }
}

void QtEventLoop::ReportUncaught(std::exception_ptr error) {
  std::string message = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  Tracer().TraceValue(0, "uncaught exception: " + message);
  std::fprintf(stderr, "corvel: uncaught exception: %s\n", message.c_str());
}

void QtEventLoop::Serve(const std::function<void()>& work) {
  try {
    Deliver(work);
  } catch (...) {  // no hook, or the hook itself failed
    ReportUncaught(std::current_exception());
  }
}

void QtEventLoop::Post(std::function<void()> work) {
  // Queued calls to one object run in the order they were posted, from whatever thread.
  QMetaObject::invokeMethod(
      context_.get(), [this, work = std::move(work)] { Serve(work); }, Qt::QueuedConnection);
}

TEventLoop::TimerId QtEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> fn) {
  const int qtId = context_->startTimer(
      std::chrono::milliseconds(std::max<std::uint32_t>(intervalMs, 1)), Qt::PreciseTimer);
  const TimerId id = nextId_++;
  timers_[id] = Timer{qtId, false, std::move(fn)};
  byQtId_[qtId] = id;
  return id;
}

TEventLoop::TimerId QtEventLoop::SingleShot(std::uint32_t delayMs, std::function<void()> fn) {
  const int qtId = context_->startTimer(std::chrono::milliseconds(delayMs), Qt::PreciseTimer);
  const TimerId id = nextId_++;
  timers_[id] = Timer{qtId, true, std::move(fn)};
  byQtId_[qtId] = id;
  return id;
}

void QtEventLoop::StopTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  context_->killTimer(it->second.qtId);
  byQtId_.erase(it->second.qtId);
  timers_.erase(it);
}

void QtEventLoop::OnQtTimer(int qtId) {
  auto q = byQtId_.find(qtId);
  if (q == byQtId_.end()) return;  // stopped by a handler that ran before it this round
  const TimerId id = q->second;
  auto it = timers_.find(id);
  auto fn = it->second.fn;  // the handler may stop its own timer
  if (it->second.single) StopTimer(id);
  Serve(fn);
}

TEventLoop::WatchId QtEventLoop::WatchReadable(int fd, std::function<void()> fn) {
  const WatchId id = nextId_++;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, context_.get());
  QObject::connect(notifier, &QSocketNotifier::activated, context_.get(),
                   [this, id] { OnReadable(id); });
  watches_[id] = Watch{fd, notifier, std::move(fn)};
  return id;
}

void QtEventLoop::DropNotifier(WatchId id, QSocketNotifier* notifier) {
  notifier->setEnabled(false);
  // A notifier whose signal is being delivered further up the stack is deleted afterwards.
  if (std::find(serving_.begin(), serving_.end(), id) != serving_.end())
    notifier->deleteLater();
  else
    delete notifier;
}

void QtEventLoop::Unwatch(WatchId id) {
  auto it = watches_.find(id);
  if (it == watches_.end()) return;
  QSocketNotifier* notifier = it->second.notifier;
  watches_.erase(it);
  DropNotifier(id, notifier);
}

void QtEventLoop::OnReadable(WatchId id) {
  auto it = watches_.find(id);
  if (it == watches_.end()) return;
  const int fd = it->second.fd;
  const bool ended = InputHasEnded(fd);
  auto fn = it->second.fn;  // the handler may unwatch itself
  serving_.push_back(id);
  Serve(fn);
  serving_.pop_back();
  // The handler has been told of the end (its read saw it); a handler that keeps watching is
  // not called again for it.
  if (ended) {
    it = watches_.find(id);
    if (it != watches_.end()) it->second.notifier->setEnabled(false);
  }
}

std::uint32_t QtEventLoop::TickCount() const {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TLocalTime QtEventLoop::LocalTime() const {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return TLocalTime{d.year(),   d.month(),  d.day(),  t.hour(),
                    t.minute(), t.second(), t.msec(), d.dayOfWeek() % 7};
}

void QtEventLoop::Wait(std::uint32_t ms) {
  if (ms == 0) {
    ProcessPending();
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  QEventLoop loop;
  Frame frame{&loop, false};
  TFrameScope scope(*this, frame);
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() > 0)
      timer.start(left);  // a timer may fire a little early; the wait is never shorter
    else
      loop.exit();
  });
  timer.start(std::chrono::milliseconds(ms));
  // Returns on time, on Quit, or when the application quits.
  loop.exec();
}

void QtEventLoop::ProcessPending() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::Run() {
  auto* app = QCoreApplication::instance();
  const bool outermost = app && QThread::currentThread() == app->thread() &&
                         QThread::currentThread()->loopLevel() == 0;
  if (outermost) {
    Frame frame{nullptr, true};
    TFrameScope scope(*this, frame);
    QCoreApplication::exec();
    return;
  }
  QEventLoop loop;
  Frame frame{&loop, true};
  TFrameScope scope(*this, frame);
  loop.exec();
}

void QtEventLoop::Quit() {
  // From the innermost frame outwards, up to and including the innermost Run.
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
    Frame* frame = *it;
    if (frame->loop)
      frame->loop->exit();
    else
      QCoreApplication::exit();
    if (frame->run) break;
  }
}

}  // namespace corvel
