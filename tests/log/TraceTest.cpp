#include <gtest/gtest.h>

#include "TempDir.h"
#include <stdexcept>

#include "log/Trace.h"
#include "platform/ProgramFolder.h"

namespace corvel {
namespace {

// A tracer of its own per test, on a clock the test moves.
struct TraceFixture : ::testing::Test {
  test::TTempDir dir;
  TTracer tracer;
  std::uint32_t tick = 1000;
  TraceFixture() {
    tracer.SetProgramFolder(dir.Path());
    tracer.SetClock([this] { return tick; },
                    [] { return TLocalTime{2026, 3, 5, 9, 8, 7, 0, 4}; });
    SetProgramName("/usr/bin/corvel");
  }
  std::string File() { return test::ReadFile(dir.File("Trace/corvel0305.trc")); }
};

TEST_F(TraceFixture, WithoutStartTraceNoFileAndOnlyFiveMessagesOfCategoryA) {
  for (int i = 0; i < 8; ++i) tracer.TraceMessage('A', "m" + std::to_string(i));
  tracer.TraceMessage('E', "other");
  EXPECT_EQ(tracer.RecentMessages(), (std::vector<std::string>{"m3", "m4", "m5", "m6", "m7"}));
  EXPECT_FALSE(test::FileExists(dir.File("Trace")));
}

TEST_F(TraceFixture, NestedCallsAreIndentedAndLeaveMatchesEnter) {
  tracer.StartTrace("MPUTI");
  tracer.Enter('I', "TInputForm", "CommandAnalize");
  tracer.Enter('E', "TPickData", "FindData");  // category off: nothing pushed
  tracer.Enter('M', "TMainForm", "AddLine");
  tracer.TraceValue('M', "value");
  tracer.TraceMessage('M', "event");
  tracer.Leave('M');
  tracer.Leave('E');  // pops nothing
  EXPECT_EQ(tracer.CallStack(), std::vector<std::string>{"TInputForm.CommandAnalize"});
  tracer.Leave('I');
  tracer.Leave('I');  // one too many
  EXPECT_EQ(File(),
            "--------Start Tracing(09:08:07)--------\r\n"
            "Enter TInputForm.CommandAnalize\r\n"
            " Enter TMainForm.AddLine\r\n"
            " (value)\r\n"
            " ==>event\r\n"
            " Leave TMainForm.AddLine\r\n"
            "Leave TInputForm.CommandAnalize\r\n"
            "-- Internal error.... this is incorrect tracing  --\r\n");
  EXPECT_TRUE(tracer.CallStack().empty());
}

TEST_F(TraceFixture, TimingShowsElapsedMillisecondsAndReopeningAppends) {
  tracer.StartTrace("K");
  tracer.SetTiming(true);
  tracer.Enter('K', "TChargeRate", "Load");
  tick += 15;
  tracer.Leave('K');
  tracer.StartTrace("K");  // reopening: no second start line
  tracer.TraceValue('K', "after");
  EXPECT_EQ(File(),
            "--------Start Tracing(09:08:07)--------\r\n"
            "Enter TChargeRate.Load\r\n"
            "Leave TChargeRate.Load(15)\r\n"
            " (after)\r\n");
}

TEST_F(TraceFixture, RecentMessagesKeepTwentyOnceStarted) {
  tracer.StartTrace("A");
  for (int i = 0; i < 25; ++i) tracer.TraceMessage('A', std::to_string(i));
  EXPECT_EQ(tracer.RecentMessages().size(), 20u);
  EXPECT_EQ(tracer.RecentMessages().front(), "5");
}

TEST_F(TraceFixture, AnExtensionIsDroppedFromTheFileName) {
  SetProgramName("C:/Corvel.exe");
  tracer.StartTrace("A");
  EXPECT_TRUE(test::FileExists(dir.File("Trace/Corvel0305.trc")));
}

// An exception leaves its operations on the stack for the error handler; the next Enter or
// Leave of a live operation clears them, so later tracing stays balanced.
TEST(TraceScope, OperationsLeftByAnExceptionStayUntilTheNextCall) {
  auto depth = [] { return Tracer().CallStack().size(); };
  const size_t base = depth();
  {
    TTraceScope live('A', "TInputForm", "CommandAnalize");
    try {
      TTraceScope failing('A', "TAnalysis", "SetString");
      throw std::runtime_error("x");
    } catch (const std::exception&) {
      ASSERT_EQ(depth(), base + 2);
      EXPECT_EQ(Tracer().CallStack().back(), "TAnalysis.SetString");
    }
  }
  EXPECT_EQ(depth(), base);
}

}  // namespace
}  // namespace corvel
