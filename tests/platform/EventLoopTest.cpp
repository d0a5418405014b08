#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "EventLoopCases.h"
#include "platform/FakeEventLoop.h"
#include "platform/PollEventLoop.h"

namespace corvel {
namespace {

TEST(FakeEventLoop, TimersFireInTimeOrderAndPostsRunAfterEach) {
  FakeEventLoop loop;
  std::vector<std::string> log;
  auto a = loop.StartTimer(50, [&] {
    log.push_back("a@" + std::to_string(loop.Now()));
    loop.Post([&] { log.push_back("post@" + std::to_string(loop.Now())); });
  });
  loop.SingleShot(120, [&] { log.push_back("once@" + std::to_string(loop.Now())); });
  loop.Advance(150);
  EXPECT_EQ(log, (std::vector<std::string>{"a@50", "post@50", "a@100", "post@100", "once@120",
                                           "a@150", "post@150"}));
  loop.StopTimer(a);
  loop.Advance(1000);
  EXPECT_EQ(log.size(), 7u);
  EXPECT_EQ(loop.TickCount(), 1150u);
}

TEST(FakeEventLoop, LocalTimeFollowsTheClock) {
  FakeEventLoop loop(TLocalTime{2026, 12, 31, 23, 59, 30, 0, 4});
  loop.Advance(45'000);
  TLocalTime t = loop.LocalTime();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 15);
}

TEST(FakeEventLoop, TimerStoppedByAnotherDueAtTheSameTimeDoesNotFire) {
  FakeEventLoop loop;
  int fired = 0;
  TEventLoop::TimerId second = 0;
  loop.StartTimer(10, [&] { loop.StopTimer(second); });
  second = loop.StartTimer(10, [&] { ++fired; });
  loop.Advance(100);
  EXPECT_EQ(fired, 0);
}

}  // namespace

namespace test {
// The shared behaviours of the real loops, on the console programs' loop.
INSTANTIATE_TYPED_TEST_SUITE_P(Poll, EventLoopCases, PollEventLoop);
}  // namespace test

}  // namespace corvel
