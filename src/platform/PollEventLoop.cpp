#include "platform/PollEventLoop.h"

#include "platform/InputEnd.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <ctime>
#include <stdexcept>
#include <vector>

namespace corvel {
namespace {
// Counts a Run or Wait in progress, also when an exception leaves it.
class TDepthScope {
 public:
  explicit TDepthScope(int& depth) : depth_(depth) { ++depth_; }
  ~TDepthScope() { --depth_; }
  TDepthScope(const TDepthScope&) = delete;
  TDepthScope& operator=(const TDepthScope&) = delete;

 private:
  int& depth_;
};
}  // namespace

PollEventLoop::PollEventLoop() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("event loop: pipe failed");
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
}

PollEventLoop::~PollEventLoop() {
  close(wakeRead_);
  close(wakeWrite_);
}

void PollEventLoop::Post(std::function<void()> work) {
  {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
  }
  char c = 1;
  ssize_t ignored = write(wakeWrite_, &c, 1);  // a full pipe already wakes the loop
  (void)ignored;
}

TEventLoop::TimerId PollEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> fn) {
  std::chrono::milliseconds interval(intervalMs == 0 ? 1 : intervalMs);
  TimerId id = nextId_++;
  timers_[id] = Timer{Clock::now() + interval, interval, std::move(fn)};
  return id;
}

TEventLoop::TimerId PollEventLoop::SingleShot(std::uint32_t delayMs, std::function<void()> fn) {
  TimerId id = nextId_++;
  timers_[id] = Timer{Clock::now() + std::chrono::milliseconds(delayMs),
                      std::chrono::milliseconds(0), std::move(fn)};
  return id;
}

void PollEventLoop::StopTimer(TimerId id) { timers_.erase(id); }

TEventLoop::WatchId PollEventLoop::WatchReadable(int fd, std::function<void()> fn) {
  WatchId id = nextId_++;
  watches_[id] = Watch{fd, std::move(fn)};
  return id;
}

void PollEventLoop::Unwatch(WatchId id) { watches_.erase(id); }

std::uint32_t PollEventLoop::TickCount() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000 +
                                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000);
}

TLocalTime PollEventLoop::LocalTime() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  return TLocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                    tm.tm_sec, static_cast<int>(ts.tv_nsec / 1000000), tm.tm_wday};
}

void PollEventLoop::RunPosted() {
  char drain[256];
  while (read(wakeRead_, drain, sizeof drain) > 0) {
  }
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(postMutex_);
      if (posted_.empty()) return;
      work = std::move(posted_.front());
      posted_.pop_front();
    }
    Deliver(work);
  }
}

void PollEventLoop::RunDueTimers() {
  const auto now = Clock::now();
  std::vector<TimerId> due;
  for (auto& [id, t] : timers_)
    if (t.due <= now) due.push_back(id);
  for (TimerId id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;  // stopped by an earlier timer of this round
    auto fn = it->second.fn;
    if (it->second.interval.count() == 0) {
      timers_.erase(it);
    } else {
      // A late timer fires once, not once per missed interval, as window timers do.
      it->second.due = now + it->second.interval;
    }
    Deliver(fn);
  }
}

void PollEventLoop::RunOnce(Clock::time_point deadline) {
  RunPosted();
  RunDueTimers();
  auto wake = deadline;
  for (auto& [id, t] : timers_)
    if (t.due < wake) wake = t.due;
  std::vector<pollfd> fds;
  std::vector<WatchId> ids;
  fds.push_back({wakeRead_, POLLIN, 0});
  ids.push_back(0);
  for (auto& [id, w] : watches_) {
    if (w.ended) continue;
    fds.push_back({w.fd, POLLIN, 0});
    ids.push_back(id);
  }
  auto now = Clock::now();
  int timeout = 0;
  if (wake > now)
    timeout = static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(wake - now).count());
  {
    std::lock_guard lock(postMutex_);
    if (!posted_.empty()) timeout = 0;
  }
  int n = poll(fds.data(), fds.size(), timeout);
  if (n > 0) {
    for (size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      auto it = watches_.find(ids[i]);
      if (it == watches_.end()) continue;
      const bool ended = InputHasEnded(it->second.fd);
      auto fn = it->second.fn;  // the handler may unwatch itself
      Deliver(fn);
      // The handler has been told of the end (its read saw it); a handler that keeps watching
      // is not called again for it, so that a dead peer does not spin the loop.
      if (ended && (it = watches_.find(ids[i])) != watches_.end()) it->second.ended = true;
    }
  }
  RunPosted();
  RunDueTimers();
}

void PollEventLoop::Wait(std::uint32_t ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  {
    TDepthScope scope(depth_);
    while (Clock::now() < end && !quit_) RunOnce(end);
  }
  if (depth_ == 0 && runDepth_ == 0) quit_ = false;  // a Quit with no Run ends the waits only
}

void PollEventLoop::ProcessPending() { RunOnce(Clock::now()); }

void PollEventLoop::Run() {
  quit_ = false;
  {
    TDepthScope scope(runDepth_);
    while (!quit_) RunOnce(Clock::now() + std::chrono::hours(1));
  }
  quit_ = false;  // the Quit was this Run's; an outer one goes on
}

void PollEventLoop::Quit() {
  if (depth_ == 0 && runDepth_ == 0) return;
  quit_ = true;
  Post([] {});
}

}  // namespace corvel
