#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "app/AutoPilot.h"
#include "log/Trace.h"

namespace corvel {
namespace {

struct TRecordingWindow : IClosableWindow {
  void Close() override { ++closed; }
  int closed = 0;
};

// A pilot whose sends and actions are recorded in order, as "send:" / "action:" texts.
class AutoPilotTest : public ::testing::Test {
 protected:
  void Wire() {
    pilot.SetOnSend([this](const std::string& text, bool secret) {
      log.push_back((secret ? "secret:" : "send:") + text);
    });
    pilot.SetOnAction([this](const std::string& text) { log.push_back("action:" + text); });
  }
  TAutoPilot pilot;
  std::vector<std::string> log;
};

TEST(AutoPilotMatch, EightyColumnPieces) {
  const std::string wait = "*Welcome";
  const std::string pad40(40, 'x'), pad80(80, 'x'), pad160(160, 'x');
  struct Case {
    std::string line;
    bool match;
  } cases[] = {
      {wait + " to CB", true},
      {"", false},
      {pad80 + wait + std::string(120 - 80 - wait.size(), 'y'), true},       // 120 bytes, at 81
      {pad40 + wait + std::string(120 - 40 - wait.size(), 'y'), false},      // same text at 41
      {pad160 + wait, true},                                                 // 168 bytes, at 161
      {pad80 + wait + std::string(160 - 80 - wait.size() + 1, 'y'), false},  // 161: piece 3
      {std::string(240, 'x') + wait, false},                                 // beyond 240
      {pad80, false},                                                        // exactly 80
      {"*welcome", false},                                                   // case-sensitive
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TAutoPilot::Matches(c.line, wait), c.match) << c.line.size() << ": " << c.line;
  }
  EXPECT_TRUE(TAutoPilot::Matches("", ""));
}

TEST_F(AutoPilotTest, StepsFireInOrderAndTheScriptEnds) {
  TRecordingWindow window;
  Wire();
  pilot.SetStrings("login:", "ABC12345");
  pilot.SetStrings("", "/u");  // fires on the very next line
  pilot.SetAction("Done");
  pilot.SetStrings("pass>", "secret", true);
  pilot.SetCloseWindow(&window);
  pilot.SetEnabled(true);
  EXPECT_EQ(pilot.CloseWindow(), &window);  // enabling keeps the window to close

  EXPECT_EQ(pilot.GetWaitString(), "login:");
  EXPECT_EQ(pilot.GetSendString(), "ABC12345");
  EXPECT_EQ(pilot.GetAction(), TAutoPilot::skSend);
  pilot.ProcessLine("banner");
  EXPECT_TRUE(log.empty());
  pilot.ProcessLine("login: please");
  pilot.ProcessLine("");  // the empty wait text takes an empty line too
  EXPECT_EQ(pilot.GetAction(), TAutoPilot::skAction);
  EXPECT_EQ(pilot.GetSendString(), "");
  pilot.ProcessLine("Done.");
  EXPECT_EQ(window.closed, 0);
  pilot.ProcessLine("pass> ");

  EXPECT_EQ(log,
            (std::vector<std::string>{"send:ABC12345", "send:/u", "action:Done", "secret:secret"}));
  EXPECT_EQ(window.closed, 1);
  EXPECT_FALSE(pilot.Enabled());
  EXPECT_EQ(pilot.StepCount(), 0u);
  EXPECT_EQ(pilot.GetWaitString(), "");
  EXPECT_EQ(pilot.GetAction(), TAutoPilot::skNone);
  EXPECT_EQ(pilot.CloseWindow(), nullptr);

  // The handlers are cleared: a new script without handlers sends nothing.
  pilot.SetStrings("", "x");
  pilot.SetEnabled(true);
  pilot.ProcessLine("any");
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(AutoPilotTest, AppendingWhileEnabledIsIgnored) {
  Wire();
  pilot.SetStrings("a", "1");
  pilot.SetEnabled(true);
  pilot.SetStrings("b", "2");
  pilot.SetAction("c");
  EXPECT_EQ(pilot.StepCount(), 1u);
  pilot.ProcessLine("a");
  EXPECT_EQ(log, std::vector<std::string>{"send:1"});
  pilot.ProcessLine("b");
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AutoPilotTest, DisablingDeletesTheStepsAndTheWindow) {
  TRecordingWindow window;
  Wire();
  pilot.SetStrings("a", "1");
  pilot.SetCloseWindow(&window);
  pilot.SetEnabled(true);
  pilot.SetEnabled(false);
  EXPECT_EQ(pilot.StepCount(), 0u);
  EXPECT_EQ(pilot.CloseWindow(), nullptr);
  pilot.ProcessLine("a");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(window.closed, 0);
}

TEST_F(AutoPilotTest, AHandlerThatStartsANewScriptIsNotAdvancedPast) {
  // The send handler replaces the script, as a builder does: the new script starts at its
  // first step, and the line that fired the old one does not count for it.
  pilot.SetOnSend([this](const std::string& text, bool) {
    log.push_back(text);
    if (text != "old") return;
    pilot.SetEnabled(false);
    pilot.SetStrings("", "new1");
    pilot.SetStrings("", "new2");
    pilot.SetEnabled(true);
  });
  pilot.SetStrings("", "old");
  pilot.SetEnabled(true);
  pilot.ProcessLine("x");
  EXPECT_EQ(pilot.StepIndex(), 0u);
  EXPECT_EQ(pilot.StepCount(), 2u);
  pilot.ProcessLine("y");
  pilot.ProcessLine("z");
  EXPECT_EQ(log, (std::vector<std::string>{"old", "new1", "new2"}));
  EXPECT_FALSE(pilot.Enabled());
}

TEST_F(AutoPilotTest, ASecretSendTextNeverReachesTheTrace) {
  test::TTempDir dir;
  Tracer().SetProgramFolder(dir.Path());
  Tracer().StartTrace("A");
  Wire();
  pilot.SetStrings(" Enter Password --->", "Hunter2pw", true);
  pilot.SetEnabled(true);
  pilot.ProcessLine(" Enter Password --->");
  Tracer().CloseFile();
  ASSERT_EQ(log, std::vector<std::string>{"secret:Hunter2pw"});
  const std::string trace = test::ReadFile(Tracer().FilePath());
  EXPECT_NE(trace.find("Enter Password"), std::string::npos);  // the trace was written
  EXPECT_EQ(trace.find("Hunter2pw"), std::string::npos);
  for (const std::string& m : Tracer().RecentMessages()) EXPECT_EQ(m.find("Hunter2pw"), m.npos);
}

}  // namespace
}  // namespace corvel
