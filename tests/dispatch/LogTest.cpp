#include <gtest/gtest.h>
#include <unistd.h>

#include "Sjis.h"
#include "TempDir.h"
#include "log/LogSettings.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {
using test::ReadFile;
using test::Sj;

struct TState : ILogState {
  int channel = 3;
  int mode = 0;
  int CurrentChannel() const override { return channel; }
  int ChatMode() const override { return mode; }
};

class LogTest : public ::testing::Test {
 protected:
  TLogSettings On() {
    TLogSettings s;
    s.Active = true;
    s.folder = dir.Path();
    return s;
  }
  std::string Banner(const char* word, const char* stamp) {
    return "\r\n   ========  " + Sj(word) + " " + stamp + "  ========\r\n\r\n";
  }
  test::TTempDir dir;
  FakeEventLoop loop{{1998, 3, 5, 21, 4, 9, 0, 4}};
  TScriptedUiServices ui;
  TState state;
};

TEST_F(LogTest, FileOfTheOpeningDayWithBannersAndAppendOnRestart) {
  {
    TLog log(On(), "/unused", loop, ui, state);
    EXPECT_EQ(log.Path(), dir.File("Nif980305.log"));
    log.WriteLog("(3,ABC12345,x)hello");
    loop.Advance(3600 * 1000);
  }
  {
    TLog again(On(), "/unused", loop, ui, state);  // the same day: appended
    loop.Advance(3 * 3600 * 1000);                 // past midnight: still the same file
    again.WriteLog("late");
  }
  std::string expected = Banner("Log開始", "1998/03/05 21:04:09") + "(3,ABC12345,x)hello\r\n" +
                         Banner("Log終了", "1998/03/05 22:04:09") +
                         Banner("Log開始", "1998/03/05 22:04:09") + "late\r\n" +
                         Banner("Log終了", "1998/03/06 01:04:09");
  EXPECT_EQ(ReadFile(dir.File("Nif980305.log")), expected);
  EXPECT_TRUE(ui.Records().empty());
}

TEST_F(LogTest, InactiveCreatesNothing) {
  TLogSettings s = On();
  s.Active = false;
  {
    TLog log(s, "/unused", loop, ui, state);
    log.WriteLog("x");
    log.WritePageLog("x");
  }
  EXPECT_FALSE(test::FileExists(dir.File("Nif980305.log")));
  EXPECT_TRUE(ui.Records().empty());
}

TEST_F(LogTest, EmptyFolderIsTheProgramFolder) {
  TLogSettings s = On();
  s.folder.clear();
  s.preName = "Pre";
  TLog log(s, dir.Path(), loop, ui, state);
  EXPECT_EQ(log.Path(), dir.File("Pre980305.log"));
  EXPECT_TRUE(log.IsOpen());
  // What goes back to the settings is still "the program folder", not the path it stood for.
  EXPECT_EQ(log.Settings().folder, "");
  // Back to the program folder after another one was chosen.
  test::TTempDir other;
  log.CloseLog();
  s.folder = other.Path();
  log.SetSettings(s);
  log.OpenLog();
  EXPECT_EQ(log.Path(), other.File("Pre980305.log"));
  log.CloseLog();
  s.folder.clear();
  log.SetSettings(s);
  log.OpenLog();
  EXPECT_EQ(log.Path(), dir.File("Pre980305.log"));
}

TEST_F(LogTest, WritersFollowTheirOptionsAndTheChannel) {
  struct TCase {
    bool user, command, etc, page;
    int channel, mode;
    const char* expected;  // which of L U C E P were written
  } cases[] = {
      {false, false, false, true, 3, 0, "LP"}, {true, true, true, true, 3, 0, "LUCEP"},
      {true, true, true, true, 0, 0, ""},      {true, true, true, true, 0, 1, "P"},
      {true, true, true, true, -5, 2, "P"},    {false, false, false, false, 7, 0, "L"},
  };
  for (const TCase& c : cases) {
    test::TTempDir d;
    TLogSettings s = On();
    s.folder = d.Path();
    s.user = c.user, s.command = c.command, s.etc = c.etc, s.page = c.page;
    state.channel = c.channel;
    state.mode = c.mode;
    std::string path;
    {
      TLog log(s, "", loop, ui, state);
      path = log.Path();
      log.WriteLog("L");
      log.WriteUserLog("U");
      log.WriteCommandLog("C");
      log.WriteEtcLog("E");
      log.WritePageLog("P");
    }
    std::string body = ReadFile(path);
    std::string written;
    for (char k : std::string("LUCEP"))
      if (body.find(std::string("\r\n") + k + "\r\n") != std::string::npos) written += k;
    EXPECT_EQ(written, c.expected) << "channel " << c.channel << " mode " << c.mode;
  }
}

TEST(PageLogFilter, BlankAndCommandLines) {
  EXPECT_FALSE(PageLogAccepts("", false));
  EXPECT_FALSE(PageLogAccepts(Sj("  　 "), false));
  EXPECT_TRUE(PageLogAccepts("/page 12 hi", false));
  EXPECT_FALSE(PageLogAccepts("/page 12 hi", true));
  EXPECT_FALSE(PageLogAccepts(Sj(" ／page 12 hi"), true));
  EXPECT_TRUE(PageLogAccepts(Sj("☆JOB 12"), true));
}

TEST_F(LogTest, PageLineIsWrittenUnnormalised) {
  TLog log(On(), "", loop, ui, state);
  log.WritePageLog(Sj(" ＡＢＣ "));
  log.CloseLog();
  EXPECT_NE(ReadFile(log.Path()).find("\r\n" + Sj(" ＡＢＣ ") + "\r\n"), std::string::npos);
}

TEST_F(LogTest, MissingFolderStopsLoggingWithOneMessage) {
  TLogSettings s = On();
  s.folder = dir.File("no/such");
  TLog log(s, "", loop, ui, state);
  log.WriteLog("x");
  EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{Sj("ログが作成できません。")});
  EXPECT_FALSE(log.Settings().Active);
  EXPECT_FALSE(log.IsOpen());
}

TEST_F(LogTest, WriteFailureStopsLoggingOnce) {
  if (!test::FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TLogSettings s = On();
  s.preName = "full";
  // The log file full980305.log is a link to a device that is always full.
  ASSERT_EQ(symlink("/dev/full", dir.File("full980305.log").c_str()), 0);
  TLog log(s, "", loop, ui, state);
  std::string big(8192, 'x');  // more than the file buffer, so the write reaches the device
  log.WriteLog(big);
  log.WriteLog(big);
  log.WriteLog(big);
  EXPECT_EQ(ui.BoxTexts().size(), 1u);
  EXPECT_FALSE(log.Settings().Active);
}

TEST(LogSettings, RoundTripThroughTheStore) {
  test::TTempDir dir;
  THive hive(dir.File("registry.reg"));
  TRegSettings reg(hive);
  TLogSettings defaults = ReadLogSettings(reg);
  EXPECT_FALSE(defaults.Active);
  EXPECT_EQ(defaults.preName, "Nif");
  EXPECT_TRUE(defaults.page);
  TLogSettings s;
  s.Active = true, s.preName = "Q", s.folder = "/x", s.user = s.command = s.etc = true;
  s.page = false;
  WriteLogSettings(reg, s);
  TLogSettings back = ReadLogSettings(reg);
  EXPECT_TRUE(back.Active && back.user && back.command && back.etc && !back.page);
  EXPECT_EQ(back.preName, "Q");
  EXPECT_EQ(back.folder, "/x");
}

}  // namespace
}  // namespace corvel
