// An event loop on a simulated clock for tests: time moves only when the test advances it.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/EventLoop.h"

namespace corvel {

class FakeEventLoop : public TEventLoop {
 public:
  // `start` is the local time at tick 0.
  explicit FakeEventLoop(TLocalTime start = {2026, 12, 24, 10, 0, 0, 0, 4});

  void Post(std::function<void()> work) override;
  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) override;
  TimerId SingleShot(std::uint32_t delayMs, std::function<void()> work) override;
  void StopTimer(TimerId id) override;
  WatchId WatchReadable(int fd, std::function<void()> onReadable) override;
  void Unwatch(WatchId id) override;
  std::uint32_t TickCount() const override { return static_cast<std::uint32_t>(now_); }
  TLocalTime LocalTime() const override;
  void Wait(std::uint32_t ms) override { Advance(ms); }
  void ProcessPending() override;
  void Run() override;
  void Quit() override { quit_ = true; }

  // Moves the clock forward by `ms`, running every timer due on the way in time order, and
  // the posted work (and ready sockets) after each step.
  void Advance(std::uint64_t ms);
  std::uint64_t Now() const { return now_; }
  bool HasTimer(TimerId id) const { return timers_.count(id) != 0; }
  size_t TimerCount() const { return timers_.size(); }
  size_t PendingPosts() const;

 private:
  struct Timer {
    std::uint64_t due;
    std::uint32_t interval;  // 0 for a single shot
    std::function<void()> fn;
  };
  void RunPosted();
  void PollSockets();

  TLocalTime start_;
  std::uint64_t now_ = 0;
  std::uint64_t nextId_ = 1;
  std::map<TimerId, Timer> timers_;
  mutable std::mutex postMutex_;  // the process watch thread posts from its own thread
  std::deque<std::function<void()>> posted_;
  std::map<WatchId, std::pair<int, std::function<void()>>> watches_;
  bool quit_ = false;
};

}  // namespace corvel
