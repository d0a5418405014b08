// The behaviours every real event loop shares, as one typed suite: the poll loop's suite and the
// Qt loop's suite instantiate it. Waiting is bounded and ordered by due times, never timed.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/EventLoop.h"

namespace corvel::test {

template <class Loop>
class EventLoopCases : public ::testing::Test {
 protected:
  // Serves the loop until `done` holds, at most about ten seconds.
  void ServeUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) loop.Wait(5);
  }
  std::vector<std::string> log;
  Loop loop;
};

TYPED_TEST_SUITE_P(EventLoopCases);

TYPED_TEST_P(EventLoopCases, PostsFromAnyThreadRunInTheOrderPosted) {
  auto& loop = this->loop;
  std::vector<int> order;
  // The loop's thread and a worker take turns: the queue's order is 0, 1, 2, ...
  std::mutex m;
  std::condition_variable turn;
  int next = 0;
  constexpr int kTurns = 40;
  std::thread worker([&] {
    for (int i = 1; i < kTurns; i += 2) {
      std::unique_lock lock(m);
      turn.wait(lock, [&] { return next == i; });
      loop.Post([&order, i] { order.push_back(i); });
      ++next;
      turn.notify_all();
    }
  });
  for (int i = 0; i < kTurns; i += 2) {
    std::unique_lock lock(m);
    turn.wait(lock, [&] { return next == i; });
    loop.Post([&order, i] { order.push_back(i); });
    ++next;
    turn.notify_all();
  }
  worker.join();
  // Two threads posting at once: each one's posts keep their order.
  std::vector<std::pair<int, int>> burst;
  std::vector<std::thread> posters;
  for (int t = 0; t < 2; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) loop.Post([&burst, t, i] { burst.emplace_back(t, i); });
    });
  for (auto& p : posters) p.join();
  loop.ProcessPending();
  this->ServeUntil([&] { return burst.size() == 1000; });

  std::vector<int> expected;
  for (int i = 0; i < kTurns; ++i) expected.push_back(i);
  EXPECT_EQ(order, expected);
  ASSERT_EQ(burst.size(), 1000u);
  int last[2] = {-1, -1};
  for (auto [t, i] : burst) {
    EXPECT_EQ(i, last[t] + 1);
    last[t] = i;
  }
}

TYPED_TEST_P(EventLoopCases, TimersRepeatUntilStoppedAndSingleShotsFireOnce) {
  auto& loop = this->loop;
  int ticks = 0, once = 0;
  bool done = false;
  TEventLoop::TimerId repeating = 0;
  repeating = loop.StartTimer(2, [&] {
    if (++ticks == 3) loop.StopTimer(repeating);  // a handler stops its own timer
  });
  const auto single = loop.SingleShot(1, [&] { ++once; });
  this->ServeUntil([&] { return ticks == 3; });
  // A sentinel of the same interval: by its third tick the stopped one would have ticked again.
  int sentinel = 0;
  const auto same = loop.StartTimer(2, [&] { done = done || ++sentinel == 3; });
  this->ServeUntil([&] { return done; });
  loop.StopTimer(same);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(once, 1);
  loop.StopTimer(single);  // stopping a timer that has ended does nothing
  // A stopped id is never given again.
  std::set<TEventLoop::TimerId> ids{repeating, single};
  for (int i = 0; i < 20; ++i) {
    const auto id = loop.StartTimer(1000, [] {});
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(ids.insert(id).second);
    loop.StopTimer(id);
  }
}

TYPED_TEST_P(EventLoopCases, ATimerStoppedByAnotherDueAtTheSameTimeDoesNotFire) {
  auto& loop = this->loop;
  int fired = 0;
  bool done = false;
  TEventLoop::TimerId second = 0, repeatingSecond = 0;
  loop.SingleShot(5, [&] { loop.StopTimer(second); });
  second = loop.SingleShot(5, [&] { ++fired; });
  TEventLoop::TimerId first = loop.StartTimer(5, [&] { loop.StopTimer(repeatingSecond); });
  repeatingSecond = loop.StartTimer(5, [&] { ++fired; });
  // Started last with the same interval: its second tick comes after both of theirs.
  int sentinel = 0;
  const auto last = loop.StartTimer(5, [&] { done = done || ++sentinel == 2; });
  this->ServeUntil([&] { return done; });
  loop.StopTimer(last);
  loop.StopTimer(first);
  EXPECT_EQ(fired, 0);
}

// A pipe and a stream socket whose writers send "hi" and hang up; the reader never unwatches.
TYPED_TEST_P(EventLoopCases, AHangUpIsReportedOnceAsTheEndOfInput) {
  auto& loop = this->loop;
  for (const bool socket : {false, true}) {
    SCOPED_TRACE(socket ? "socket" : "pipe");
    int fds[2];
    ASSERT_EQ(socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, fds) : pipe(fds), 0);
    std::string got;
    int calls = 0, ends = 0;
    const auto watch = loop.WatchReadable(fds[0], [&] {
      ++calls;
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<size_t>(n));
      if (n == 0) ++ends;
    });
    ASSERT_EQ(write(fds[1], "hi", 2), 2);
    close(fds[1]);
    this->ServeUntil([&] { return ends > 0; });
    // A sentinel pipe: once it is served the loop has polled the dead peer again.
    int sentinel[2];
    ASSERT_EQ(pipe(sentinel), 0);
    bool done = false;
    const auto sentinelWatch = loop.WatchReadable(sentinel[0], [&] { done = true; });
    ASSERT_EQ(write(sentinel[1], "x", 1), 1);
    this->ServeUntil([&] { return done; });
    loop.Unwatch(sentinelWatch);
    close(sentinel[0]);
    close(sentinel[1]);
    EXPECT_EQ(got, "hi");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(calls, 2);  // the data, then the end: no busy loop over the dead peer
    loop.Unwatch(watch);
    close(fds[0]);
  }
}

TYPED_TEST_P(EventLoopCases, AHandlerMayCloseItsDescriptorAndUnwatchItself) {
  auto& loop = this->loop;
  int a[2], b[2];
  ASSERT_EQ(pipe(a), 0);
  ASSERT_EQ(pipe(b), 0);
  int calls = 0;
  TEventLoop::WatchId self = 0;
  self = loop.WatchReadable(a[0], [&] {
    ++calls;
    char buf[16];
    if (read(a[0], buf, sizeof buf) > 0) {
      close(a[0]);
      loop.Unwatch(self);
    }
  });
  std::string other;
  const auto otherWatch = loop.WatchReadable(b[0], [&] {
    char buf[16];
    const ssize_t n = read(b[0], buf, sizeof buf);
    if (n > 0) other.append(buf, static_cast<size_t>(n));
  });
  ASSERT_EQ(write(a[1], "x", 1), 1);
  this->ServeUntil([&] { return calls > 0; });
  ASSERT_EQ(write(b[1], "yz", 2), 2);
  this->ServeUntil([&] { return other == "yz"; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, "yz");
  loop.Unwatch(self);  // again: nothing
  loop.Unwatch(otherWatch);
  close(a[1]);
  close(b[0]);
  close(b[1]);
}

TYPED_TEST_P(EventLoopCases, NestedWaitsServeEverythingMeanwhile) {
  auto& loop = this->loop;
  auto& log = this->log;
  // Due in this order; each nested wait outlasts what is due inside it.
  loop.SingleShot(5, [&] {
    log.push_back("outer wait");
    loop.Wait(40);
    log.push_back("outer wait done");
  });
  loop.SingleShot(15, [&] {
    log.push_back("inner wait");
    std::thread([&loop, &log] { loop.Post([&log] { log.push_back("posted"); }); }).join();
    loop.Wait(10);
    log.push_back("inner wait done");
  });
  loop.SingleShot(17, [&] { log.push_back("timer"); });
  this->ServeUntil([&] { return log.size() == 6; });
  EXPECT_EQ(log, (std::vector<std::string>{"outer wait", "inner wait", "posted", "timer",
                                           "inner wait done", "outer wait done"}));
}

TYPED_TEST_P(EventLoopCases, QuitEndsTheInnermostRunAndTheWaitsInsideIt) {
  auto& loop = this->loop;
  auto& log = this->log;
  loop.Quit();  // nothing runs: nothing to end
  loop.Post([&] {
    loop.SingleShot(2, [&] { loop.Quit(); });
    log.push_back("inner run");
    loop.Run();
    log.push_back("inner run ended");
    loop.SingleShot(2, [&] {
      loop.SingleShot(2, [&] { loop.Quit(); });
      log.push_back("wait");
      loop.Wait(10'000);
      log.push_back("wait ended");
    });
  });
  loop.Run();
  log.push_back("run ended");
  EXPECT_EQ(log, (std::vector<std::string>{"inner run", "inner run ended", "wait", "wait ended",
                                           "run ended"}));
  // The Quit is spent: a later wait serves what is due in it.
  bool fired = false;
  loop.SingleShot(2, [&] { fired = true; });
  loop.Wait(30);
  EXPECT_TRUE(fired);
}

TYPED_TEST_P(EventLoopCases, ExceptionsGoToTheHookAndTheLoopGoesOn) {
  auto& loop = this->loop;
  std::multiset<std::string> caught;
  loop.SetExceptionHook([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      caught.insert(x.what());
    }
  });
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TEventLoop::WatchId watch = 0;
  watch = loop.WatchReadable(fds[0], [&] {
    char c;
    (void)!read(fds[0], &c, 1);
    loop.Unwatch(watch);
    throw std::runtime_error("watch");
  });
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  loop.Post([] { throw std::runtime_error("post"); });
  TEventLoop::TimerId timer = 0;
  timer = loop.StartTimer(2, [&] {
    loop.StopTimer(timer);
    throw std::runtime_error("timer");
  });
  loop.SingleShot(1, [] { throw std::logic_error("single shot"); });
  loop.Guard([] { throw std::runtime_error("guarded"); });
  bool after = false;
  this->ServeUntil([&] { return caught.size() == 5; });
  loop.Post([&] { after = true; });
  this->ServeUntil([&] { return after; });
  EXPECT_EQ(caught,
            (std::multiset<std::string>{"guarded", "post", "single shot", "timer", "watch"}));
  EXPECT_TRUE(after);
  close(fds[0]);
  close(fds[1]);
}

TYPED_TEST_P(EventLoopCases, TheClockIsMonotonicAndTheLocalTimeIsTheSystems) {
  auto& loop = this->loop;
  const std::uint32_t before = loop.TickCount();
  loop.Wait(5);
  EXPECT_GE(static_cast<std::uint32_t>(loop.TickCount() - before), 5u);
  // The local time lies between two readings of the C library's.
  auto now = [] {
    // The precise clock: time() may lag it by a tick across a second's end.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::time_t t = ts.tv_sec;
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
  };
  const std::tm a = now();
  const TLocalTime t = loop.LocalTime();
  const std::tm b = now();
  auto key = [](int y, int mo, int d, int h, int mi, int s) {
    return ((((y * 13LL + mo) * 32 + d) * 24 + h) * 60 + mi) * 60 + s;
  };
  const auto mine = key(t.year, t.month, t.day, t.hour, t.minute, t.second);
  EXPECT_LE(key(a.tm_year + 1900, a.tm_mon + 1, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec), mine);
  EXPECT_GE(key(b.tm_year + 1900, b.tm_mon + 1, b.tm_mday, b.tm_hour, b.tm_min, b.tm_sec), mine);
  EXPECT_TRUE(t.dayOfWeek == a.tm_wday || t.dayOfWeek == b.tm_wday);
  EXPECT_GE(t.millisecond, 0);
  EXPECT_LT(t.millisecond, 1000);
}

REGISTER_TYPED_TEST_SUITE_P(EventLoopCases, PostsFromAnyThreadRunInTheOrderPosted,
                            TimersRepeatUntilStoppedAndSingleShotsFireOnce,
                            ATimerStoppedByAnotherDueAtTheSameTimeDoesNotFire,
                            AHangUpIsReportedOnceAsTheEndOfInput,
                            AHandlerMayCloseItsDescriptorAndUnwatchItself,
                            NestedWaitsServeEverythingMeanwhile,
                            QuitEndsTheInnermostRunAndTheWaitsInsideIt,
                            ExceptionsGoToTheHookAndTheLoopGoesOn,
                            TheClockIsMonotonicAndTheLocalTimeIsTheSystems);

}  // namespace corvel::test
