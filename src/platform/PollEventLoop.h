// The real event loop of the console programs: poll(2) over the watched sockets and a wake-up
// pipe, timers on the monotonic clock. Post may be called from any thread.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>

#include "platform/EventLoop.h"

namespace corvel {

class PollEventLoop : public TEventLoop {
 public:
  PollEventLoop();
  ~PollEventLoop() override;
  PollEventLoop(const PollEventLoop&) = delete;
  PollEventLoop& operator=(const PollEventLoop&) = delete;

  void Post(std::function<void()> work) override;
  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) override;
  TimerId SingleShot(std::uint32_t delayMs, std::function<void()> work) override;
  void StopTimer(TimerId id) override;
  WatchId WatchReadable(int fd, std::function<void()> onReadable) override;
  void Unwatch(WatchId id) override;
  std::uint32_t TickCount() const override;
  TLocalTime LocalTime() const override;
  void Wait(std::uint32_t ms) override;
  void ProcessPending() override;
  // Quit ends the innermost Run and the waits inside it; with nothing running it does nothing.
  void Run() override;
  void Quit() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    Clock::time_point due;
    std::chrono::milliseconds interval;  // zero for a single shot
    std::function<void()> fn;
  };
  struct Watch {
    int fd;
    std::function<void()> fn;
    bool ended = false;  // told of the end of input; not polled again
  };
  // Serves one round, blocking in poll at most until `deadline`.
  void RunOnce(Clock::time_point deadline);
  void RunPosted();
  void RunDueTimers();

  int wakeRead_ = -1, wakeWrite_ = -1;
  std::mutex postMutex_;
  std::deque<std::function<void()>> posted_;
  std::map<TimerId, Timer> timers_;
  std::map<WatchId, Watch> watches_;
  std::uint64_t nextId_ = 1;
  bool quit_ = false;
  int depth_ = 0;     // waits in progress
  int runDepth_ = 0;  // runs in progress
};

}  // namespace corvel
