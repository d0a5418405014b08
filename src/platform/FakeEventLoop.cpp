#include "platform/FakeEventLoop.h"

#include <poll.h>

#include <ctime>

namespace corvel {

FakeEventLoop::FakeEventLoop(TLocalTime start) : start_(start) {}

void FakeEventLoop::Post(std::function<void()> work) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(work));
}

size_t FakeEventLoop::PendingPosts() const {
  std::lock_guard lock(postMutex_);
  return posted_.size();
}

TEventLoop::TimerId FakeEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> fn) {
  if (intervalMs == 0) intervalMs = 1;
  TimerId id = nextId_++;
  timers_[id] = Timer{now_ + intervalMs, intervalMs, std::move(fn)};
  return id;
}

TEventLoop::TimerId FakeEventLoop::SingleShot(std::uint32_t delayMs, std::function<void()> fn) {
  TimerId id = nextId_++;
  timers_[id] = Timer{now_ + delayMs, 0, std::move(fn)};
  return id;
}

void FakeEventLoop::StopTimer(TimerId id) { timers_.erase(id); }

TEventLoop::WatchId FakeEventLoop::WatchReadable(int fd, std::function<void()> fn) {
  WatchId id = nextId_++;
  watches_[id] = {fd, std::move(fn)};
  return id;
}

void FakeEventLoop::Unwatch(WatchId id) { watches_.erase(id); }

TLocalTime FakeEventLoop::LocalTime() const {
  std::tm tm{};
  tm.tm_year = start_.year - 1900;
  tm.tm_mon = start_.month - 1;
  tm.tm_mday = start_.day;
  tm.tm_hour = start_.hour;
  tm.tm_min = start_.minute;
  tm.tm_sec = start_.second + static_cast<int>((start_.millisecond + now_) / 1000);
  tm.tm_isdst = 0;
  timegm(&tm);  // normalises the fields
  TLocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>((start_.millisecond + now_) % 1000);
  t.dayOfWeek = tm.tm_wday;
  return t;
}

void FakeEventLoop::RunPosted() {
  // Work posted while running posted work runs in the same pass, in order.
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

void FakeEventLoop::PollSockets() {
  if (watches_.empty()) return;
  std::vector<std::pair<WatchId, int>> ready;
  for (auto& [id, w] : watches_) {
    pollfd p{w.first, POLLIN, 0};
    if (poll(&p, 1, 0) > 0) ready.emplace_back(id, w.first);
  }
  for (auto& [id, fd] : ready) {
    auto it = watches_.find(id);
    if (it != watches_.end()) {
      auto fn = it->second.second;  // the handler may unwatch itself
      Deliver(fn);
    }
  }
}

void FakeEventLoop::ProcessPending() {
  RunPosted();
  PollSockets();
  RunPosted();
}

void FakeEventLoop::Advance(std::uint64_t ms) {
  const std::uint64_t end = now_ + ms;
  ProcessPending();
  for (;;) {
    // The earliest due timer; ties go to the one started first.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (next == timers_.end() || it->second.due < next->second.due) next = it;
    if (next == timers_.end() || next->second.due > end) break;
    now_ = next->second.due;
    TimerId id = next->first;
    auto fn = next->second.fn;
    if (next->second.interval == 0) {
      timers_.erase(next);
    } else {
      next->second.due += next->second.interval;
    }
    Deliver(fn);
    (void)id;
    ProcessPending();
  }
  now_ = end;
  ProcessPending();
}

void FakeEventLoop::Run() {
  quit_ = false;
  while (!quit_) {
    ProcessPending();
    if (quit_) break;
    if (timers_.empty() && PendingPosts() == 0 && watches_.empty()) break;  // nothing could ever happen
    Advance(1);
  }
}

}  // namespace corvel
