// The user-interface thread's loop: posted work, timers, sockets to watch, the tick count, the
// local time and the few waits the system makes. Nothing in the core sleeps or reads the clock
// itself; everything goes through one of these.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace corvel {

struct TLocalTime {
  int year = 0, month = 0, day = 0;      // 2026, 1..12, 1..31
  int hour = 0, minute = 0, second = 0;  // 0..23, 0..59, 0..59
  int millisecond = 0;
  int dayOfWeek = 0;                     // 0 Sunday .. 6 Saturday
};

class TEventLoop {
 public:
  using TimerId = std::uint64_t;  // 0 is never a valid timer
  using WatchId = std::uint64_t;  // 0 is never a valid watch

  virtual ~TEventLoop() = default;

  // Runs `work` later on the loop, after what was posted before it (a posted window message).
  virtual void Post(std::function<void()> work) = 0;

  // A repeating timer of `intervalMs` (a window timer): fires until stopped.
  virtual TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) = 0;
  // Runs `work` once after `delayMs`.
  virtual TimerId SingleShot(std::uint32_t delayMs, std::function<void()> work) = 0;
  virtual void StopTimer(TimerId id) = 0;

  // Calls `onReadable` on the loop whenever `fd` has input (or has hung up).
  virtual WatchId WatchReadable(int fd, std::function<void()> onReadable) = 0;
  virtual void Unwatch(WatchId id) = 0;

  // Milliseconds since some fixed moment, wrapping at 2^32 (the system tick count).
  virtual std::uint32_t TickCount() const = 0;
  virtual TLocalTime LocalTime() const = 0;

  // Lets the loop run for `ms` milliseconds, serving posted work, timers and sockets meanwhile.
  virtual void Wait(std::uint32_t ms) = 0;
  // Serves what is due now without waiting ("process pending messages").
  virtual void ProcessPending() = 0;

  // Runs until Quit is called.
  virtual void Run() = 0;
  virtual void Quit() = 0;

  // The application's exception hook: an exception escaping posted work, a timer or a socket
  // handler lands here and the loop goes on. Without a hook it propagates out of the loop.
  void SetExceptionHook(std::function<void(std::exception_ptr)> hook) { hook_ = std::move(hook); }
  bool HasExceptionHook() const { return static_cast<bool>(hook_); }
  // Runs `work` now as the loop runs what it serves: an exception goes to the hook.
  void RunHooked(const std::function<void()>& work) { Deliver(work); }

 protected:
  // Every loop runs the work it serves through this.
  void Deliver(const std::function<void()>& work) {
    if (!hook_) {
      work();
      return;
    }
    try {
      work();
    } catch (...) {
      auto hook = hook_;  // the hook may detach itself while it runs
      hook(std::current_exception());
    }
  }

 private:
  std::function<void(std::exception_ptr)> hook_;
};

}  // namespace corvel
