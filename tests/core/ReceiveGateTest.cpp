#include "core/ReceiveGate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FakeEventLoop.h"

namespace corvel {
namespace {

// Records each line with the processing depth it ran at; a line may feed others to the gate
// from inside its processing, as a nested loop (a message box) would.
struct TGateRig {
  FakeEventLoop loop;
  std::vector<std::string> seen;
  int depth = 0, deepest = 0;
  std::function<void(const std::string&)> during;
  TReceiveGate gate{loop, [this](const std::string& line) {
                      ++depth;
                      deepest = std::max(deepest, depth);
                      seen.push_back(line);
                      if (during) during(line);
                      --depth;
                    }};
};

TEST(ReceiveGate, LinesArrivingWhileOneIsProcessedWaitTheirTurnInOrder) {
  TGateRig rig;
  rig.during = [&](const std::string& line) {
    if (line == "1") {
      rig.gate.Receive("2");
      rig.gate.Receive("3");
    }
  };
  rig.gate.Receive("1");
  rig.gate.Receive("4");
  EXPECT_EQ(rig.seen, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(rig.deepest, 1);
}

TEST(ReceiveGate, AHeldGateKeepsLinesUntilTheLastReleaseThenRunsThemFromTheLoop) {
  TGateRig rig;
  {
    TReceiveGate::THold outer(rig.gate);
    TReceiveGate::THold inner(rig.gate);
    rig.gate.Receive("a");
  }
  rig.gate.Hold();
  rig.gate.Receive("b");
  rig.loop.Advance(0);
  EXPECT_TRUE(rig.seen.empty());
  rig.gate.Release();
  EXPECT_TRUE(rig.seen.empty());  // not from inside the releasing call
  rig.loop.Advance(0);
  EXPECT_EQ(rig.seen, (std::vector<std::string>{"a", "b"}));
}

TEST(ReceiveGate, ALineThatFailsLeavesTheWaitingLinesToRunAfterwards) {
  TGateRig rig;
  rig.during = [&](const std::string& line) {
    if (line == "bad") {
      rig.gate.Receive("next");
      throw std::runtime_error("bad line");
    }
  };
  EXPECT_THROW(rig.gate.Receive("bad"), std::runtime_error);
  EXPECT_EQ(rig.seen, (std::vector<std::string>{"bad"}));
  rig.loop.Advance(0);
  EXPECT_EQ(rig.seen, (std::vector<std::string>{"bad", "next"}));
  rig.gate.Receive("later");
  EXPECT_EQ(rig.seen.back(), "later");
}

}  // namespace
}  // namespace corvel
