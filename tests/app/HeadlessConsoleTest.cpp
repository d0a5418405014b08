#include "app/HeadlessConsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "Sjis.h"
#include "app/ConsoleUi.h"
#include "platform/FakeEventLoop.h"

namespace corvel {
namespace {

// Output captured in memory.
class TCapture {
 public:
  TCapture() : file_(open_memstream(&buf_, &size_)) {}
  ~TCapture() {
    std::fclose(file_);
    std::free(buf_);
  }
  std::FILE* File() { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(buf_, size_);
  }

 private:
  char* buf_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_;
};

// Records what the console asks of the program; typing "hello" makes a host answer appear
// 300 ms later.
class TRecordingProgram : public IConsoleProgram {
 public:
  TRecordingProgram(FakeEventLoop& loop, TConsoleOutput& out) : loop_(loop), out_(out) {}
  std::string TypeLine(const std::string& line) override {
    calls.push_back("type " + line);
    if (line == "hello") loop_.SingleShot(300, [this] { out_.PrintView("main", "host says hi"); });
    return line == "offline" ? "not sent" : "";
  }
  TConsoleRows ListRows(TConsoleList list) override {
    if (list != TConsoleList::Users) return {};
    return {{"12", "5", "ABC12345", "A", "ta ro"}, {"7", "5", "", "", "tab\there"}};
  }
  std::string Navigate(const TConsoleFields& f) override {
    if (!f.empty() && f[0].first == "Fail") throw std::runtime_error("bad setting");
    return Record("navigate", f);
  }
  std::string FirstRun(const TConsoleFields& f) override { return Record("firstrun", f); }
  std::string ChooseEngine(int index, const std::string& target) override {
    calls.push_back("engine " + std::to_string(index) + " <" + target + ">");
    return index > 3 ? "no such engine" : "";
  }
  std::string PressKey(const std::string& name) override {
    calls.push_back("fkey " + name);
    return "";
  }
  TConsoleFields InterpreterState() override { return {{"CurrentChannel", "5"}, {"Away", "0"}}; }
  void CloseRequest() override { calls.push_back("close"); }

  std::vector<std::string> calls;

 private:
  std::string Record(const std::string& what, const TConsoleFields& fields) {
    std::string c = what;
    for (auto& [k, v] : fields) c += " <" + k + "|" + v + ">";
    calls.push_back(c);
    return "";
  }
  FakeEventLoop& loop_;
  TConsoleOutput& out_;
};

struct ConsoleFixture : ::testing::Test {
  TCapture capture;
  FakeEventLoop loop;
  TConsoleOutput out{capture.File(), true};
  TRecordingProgram program{loop, out};
  THeadlessConsole console{loop, out, program, true};
};

TEST_F(ConsoleFixture, LinesAreTypedCommandsAreRunAndTheEndOfInputQuits) {
  console.Feed(
      "hello\r\n:wait 500\n:navigate Band=BandA Handlename=\"ta ro\" Auto=1\n"
      ":engine 2 Nifty Serve\n:fkey Shift+F3\n:state\n日本語\n",
      true);
  EXPECT_EQ(program.calls, (std::vector<std::string>{
                               "type hello",
                               "navigate <Band|BandA> <Handlename|ta ro> <Auto|1>",
                               "engine 2 <Nifty Serve>",
                               "fkey Shift+F3",
                               "type " + test::Sj("日本語"),
                               "close",
                           }));
  EXPECT_EQ(capture.Text(), "[main] host says hi\nCurrentChannel=5\nAway=0\n[state end]\n");
  EXPECT_TRUE(console.Finished());
  EXPECT_EQ(loop.Now(), 500u);
}

TEST_F(ConsoleFixture, ExpectWaitsForALinePrintedSinceTheLastExpectAndGivesUpAfterTenSeconds) {
  console.Feed("hello\n:expect says hi\n:expect says hi\n:quit\nnot typed\n");
  EXPECT_EQ(capture.Text(), "[main] host says hi\n[expect-timeout] says hi\n");
  EXPECT_EQ(loop.Now(), 300u + THeadlessConsole::kExpectLimitMs);
  EXPECT_EQ(program.calls.back(), "close");
  EXPECT_EQ(program.calls.size(), 2u);  // nothing after ":quit"
}

TEST_F(ConsoleFixture, StopEndsARunningWaitDropsTheRestAndQuits) {
  loop.SingleShot(1000, [this] { console.Stop(); });
  console.Feed(":wait 60000\nhello\n");
  EXPECT_EQ(program.calls, (std::vector<std::string>{"close"}));
  EXPECT_TRUE(console.Finished());
  EXPECT_LT(loop.Now(), 2000u);
}

// The error handler has told the user; the console reads on and a termination still quits.
TEST_F(ConsoleFixture, AfterAFailedCommandTheConsoleGoesOnAndStopStillQuits) {
  std::vector<std::string> handled;
  loop.SetExceptionHook([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      handled.push_back(x.what());
    }
  });
  console.Feed(":navigate Fail=1\n:state\n");
  EXPECT_EQ(handled, (std::vector<std::string>{"bad setting"}));
  EXPECT_NE(capture.Text().find("[state end]"), std::string::npos) << capture.Text();
  console.Feed("hello\n");
  EXPECT_EQ(program.calls, (std::vector<std::string>{"type hello"}));
  console.Stop();
  EXPECT_TRUE(console.Finished());
  EXPECT_EQ(program.calls.back(), "close");
}

TEST_F(ConsoleFixture, BadCommandsAreReportedAndChangeNothing) {
  console.Feed(":wait soon\n:engine x\n:engine 9\n:navigate Title=\"open\n:frobnicate\n");
  const std::string text = capture.Text();
  for (const char* part : {":wait needs", ":engine needs", "no such engine", "quote is not closed",
                           "unknown console command :frobnicate (:help lists them)"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(program.calls, (std::vector<std::string>{"engine 9 <>"}));
}

TEST_F(ConsoleFixture, ExpectTakesATimeOutAndAGivenUpExpectIsRemembered) {
  console.Feed(":expect 2s says hi\n");
  EXPECT_EQ(loop.Now(), 2000u);
  EXPECT_TRUE(console.ExpectTimedOut());
  // A bare number is part of the text; "500ms" is a time-out.
  console.Feed("hello\n:expect 5 users\n:expect 500ms says\n");
  EXPECT_EQ(capture.Text(),
            "[expect-timeout] says hi\n[main] host says hi\n[expect-timeout] 5 users\n");
  EXPECT_EQ(loop.Now(), 2000u + THeadlessConsole::kExpectLimitMs);
}

TEST_F(ConsoleFixture, ExpectMetInTimeIsNoTimeOut) {
  console.Feed("hello\n:expect 1s says hi\n");
  EXPECT_FALSE(console.ExpectTimedOut());
  EXPECT_EQ(loop.Now(), 300u);
}

TEST_F(ConsoleFixture, ARefusedLineIsReported) {
  console.Feed("offline\n");
  EXPECT_EQ(capture.Text(), "[console] not sent\n");
}

// One line a row, the fields TAB-separated and each escaped on its own; then the end marker.
TEST_F(ConsoleFixture, ListsPrintTheirRowsThenAnEndMarker) {
  console.Feed(":users\n:picks\n");
  EXPECT_EQ(capture.Text(),
            "[users] 12\t5\tABC12345\tA\tta ro\n[users] 7\t5\t\t\ttab\\x09here\n[users end]\n"
            "[picks end]\n");
  console.Feed(":expect ABC12345\tA\n");
  EXPECT_EQ(capture.Text().find("expect-timeout"), std::string::npos);
}

TEST_F(ConsoleFixture, HelpListsTheConsoleAndTheLocalCommands) {
  console.Feed(":help\n");
  const std::string text = capture.Text();
  for (const char* part : {"[help] :quit", "[help] :expect [Ns|MSms] TEXT", "[help] :users",
                           "[help] /channel N", "[help] /selfstatus", "[help] /ust2",
                           "ステータス表示 / show the status report", "[help end]\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_TRUE(program.calls.empty());
}

// The clocks tick every second: digits changing alone print once a minute, anything else at
// once; the own ID is no clock.
TEST(CaptionPace, AClockAloneIsPrintedOnceAMinuteAnyOtherChangeAtOnce) {
  TCaptionPace pace;
  const std::string id = "  ID:ABC12345(CB)";
  EXPECT_TRUE(pace.Due("in 12:00:01 (00:01)" + id, 0));
  EXPECT_FALSE(pace.Due("in 12:00:01 (00:01)" + id, 500));
  EXPECT_FALSE(pace.Due("in 12:00:02 (00:01)" + id, 1000));
  EXPECT_FALSE(pace.Due("in 12:00:59 (00:01)" + id, 59999));
  EXPECT_TRUE(pace.Due("in 12:01:00 (00:02)" + id, 60000));
  EXPECT_TRUE(pace.Due("in 12:01:01 (00:02)  ID:ABC12346(CB)", 61000));
  EXPECT_TRUE(pace.Due("in 12:01:02 (00:02)  ID:ABC12346(RT)", 62000));
  EXPECT_TRUE(pace.Due("in [search=a] 12:01:03 (00:02)  ID:ABC12346(RT)", 63000));
  EXPECT_FALSE(pace.Due("in [search=a] 12:01:04 (00:02)  ID:ABC12346(RT)", 64000));
}

TEST(ConsoleUi, BoxesAndPromptsTakeTheAnswersFileThenTheirDefaults) {
  TCapture capture;
  TConsoleOutput out(capture.File(), false);
  TConsoleUiServices ui(out, {"Cancel", "No", "my handle"});
  EXPECT_EQ(ui.MessageBox("clear?", "c", TMsgButtons::OkCancel, TMsgIcon::Question),
            TMsgResult::Cancel);
  EXPECT_EQ(ui.MessageBox("save?", "c", TMsgButtons::YesNo, TMsgIcon::Question), TMsgResult::No);
  EXPECT_EQ(ui.Prompt("c", "handle?", "guest"), "my handle");
  EXPECT_EQ(ui.MessageBox("again?", "c", TMsgButtons::YesNo, TMsgIcon::Question), TMsgResult::Yes);
  EXPECT_EQ(ui.Prompt("c", "name?", "guest"), "guest");
  EXPECT_EQ(capture.Text(),
            "[box] clear?\n[answer] Cancel\n[box] save?\n[answer] No\n[box] handle?\n"
            "[answer] my handle\n[box] again?\n[answer] Yes\n[box] name?\n[answer] guest\n");
}

TEST(ConsoleUi, WhileDefaultsOnlyTheAnswersFileWaits) {
  TCapture capture;
  TConsoleOutput out(capture.File(), false);
  TConsoleUiServices ui(out, {"Cancel"});
  ui.SetDefaultsOnly(true);
  EXPECT_EQ(ui.MessageBox("quit?", "c", TMsgButtons::OkCancel, TMsgIcon::Question), TMsgResult::Ok);
  ui.SetDefaultsOnly(false);
  EXPECT_EQ(ui.MessageBox("clear?", "c", TMsgButtons::OkCancel, TMsgIcon::Question),
            TMsgResult::Cancel);
  EXPECT_EQ(capture.Text(), "[box] quit?\n[answer] OK\n[box] clear?\n[answer] Cancel\n");
}

// A status change found by polling is printed before the next line that follows it, never
// after, and the status lines themselves do not start a poll.
TEST(ConsoleUi, StatusLinesComeBeforeTheLinesThatFollowThem) {
  TCapture capture;
  TConsoleOutput out(capture.File(), false);
  std::string panel = "old", shown;
  int polls = 0;
  out.SetBeforeLine([&] {
    ++polls;
    if (panel != shown) out.PrintPanel("away", shown = panel);
  });
  out.PrintSend("/be on", false);
  panel = "away";
  out.PrintView("main", "host answer");
  out.PrintCaption("caption");
  EXPECT_EQ(capture.Text(),
            "[panel away] old\n[send] /be on\n[panel away] away\n[main] host answer\n"
            "[caption] caption\n");
  EXPECT_EQ(polls, 2);
}

TEST(ConsoleUi, SecretSendsAreMaskedAndControlBytesEscaped) {
  TCapture capture;
  TConsoleOutput out(capture.File(), true);
  out.PrintSend("password", true);
  out.PrintEtc(4, test::Sj("☆通知\tです"));
  out.PrintPanel("away", "");
  EXPECT_EQ(capture.Text(), "[send] ********\n[etc 4] ☆通知\\x09です\n[panel away] \n");
}

}  // namespace
}  // namespace corvel
