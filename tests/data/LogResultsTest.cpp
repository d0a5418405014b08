// The result window's log search on the event loop: a slice of the files at a time with the
// progress in the status, a new search abandoning the one still running, the status of the end
// (lines, files, unreadable logs) and a found line handed to the viewer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "Sjis.h"
#include "TempDir.h"
#include "data/LogResults.h"
#include "platform/FakeEventLoop.h"

namespace corvel {
namespace {

using test::Sj;

class LogResultsTest : public ::testing::Test {
 protected:
  LogResultsTest() {
    for (const char* name : {"Nif980301.log", "Nif980302.log", "Nif980303.log"})
      test::WriteFile(dir.File(name), Sj("ABC12345 はなこ > やあ\r\nXYZ99999 たろう > ども\r\n"));
    results.SetSource(loop, [this] { return TLogPlace{dir.Path(), "Nif"}; });
    results.SliceBytes = 1;  // one file a slice
    changes = TScopedConnection(results.OnChange, [this] { ++changed; });
  }
  test::TTempDir dir;
  FakeEventLoop loop;
  TLogResults results;
  TScopedConnection changes;
  int changed = 0;
};

TEST_F(LogResultsTest, TheSearchRunsASliceAtATimeAndListsTheLinesAtTheEnd) {
  results.Query = "xyz99999";
  ASSERT_TRUE(results.SearchEnabled());
  results.Search();
  EXPECT_TRUE(results.Running());
  EXPECT_EQ(results.RowCount(), 0);  // the list is filled at the end
  EXPECT_NE(results.StatusText().find("(1/3)"), std::string::npos) << Sj(results.StatusText());
  loop.ProcessPending();  // the other slices, each posted by the one before
  EXPECT_FALSE(results.Running());
  ASSERT_EQ(results.RowCount(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(results.Row(r).line, 2);
  EXPECT_EQ(results.Row(0).file, "Nif980301.log");
  EXPECT_EQ(results.Row(2).file, "Nif980303.log");
  EXPECT_EQ(results.StatusText(), Sj("ﾛｸﾞの検索結果：3個のﾌｧｲﾙから3行見つかりました。"));
  EXPECT_GE(changed, 3);

  std::string opened;
  int openedLine = 0;
  results.OnOpen = [&](const std::string& path, int line) {
    opened = path;
    openedLine = line;
  };
  results.Open(1);
  EXPECT_EQ(opened, dir.File("Nif980302.log"));
  EXPECT_EQ(openedLine, 2);
  results.Open(7);  // no such row: nothing
  EXPECT_EQ(openedLine, 2);
}

TEST_F(LogResultsTest, ANewSearchAbandonsTheOneStillRunning) {
  results.Query = "ABC12345";
  results.Search();
  results.Query = Sj("たろう");
  results.Search();
  for (int i = 0; i < 5; ++i) loop.ProcessPending();
  ASSERT_EQ(results.RowCount(), 3);
  EXPECT_EQ(results.Row(0).text, Sj("XYZ99999 たろう > ども"));
}

TEST_F(LogResultsTest, AWindowGoneWhileASliceIsPostedIsLeftAlone) {
  auto gone = std::make_unique<TLogResults>();
  gone->SetSource(loop, [this] { return TLogPlace{dir.Path(), "Nif"}; });
  gone->SliceBytes = 1;
  gone->Query = "ABC12345";
  gone->Search();
  ASSERT_TRUE(gone->Running());
  gone.reset();
  loop.ProcessPending();  // the posted slice finds nothing to do
}

TEST_F(LogResultsTest, UnreadableLogsAreNamedInTheStatus) {
  mkdir(dir.File("Nif980304.log").c_str(), 0700);
  results.Query = "ABC12345";
  results.Search();
  for (int i = 0; i < 5; ++i) loop.ProcessPending();
  EXPECT_EQ(results.StatusText(), Sj("ﾛｸﾞの検索結果：4個のﾌｧｲﾙから3行見つかりました。"
                                     "（読めないﾌｧｲﾙ：Nif980304.log）"));
}

TEST_F(LogResultsTest, ABlankQueryOrNoSourceSearchesNothing) {
  results.Query = Sj(" 　 ");
  EXPECT_FALSE(results.SearchEnabled());
  results.Search();
  EXPECT_FALSE(results.Running());
  TLogResults unbound;
  unbound.Query = "ABC12345";
  EXPECT_FALSE(unbound.Available());
  EXPECT_FALSE(unbound.SearchEnabled());
}

TEST_F(LogResultsTest, NothingFoundSaysSo) {
  results.Query = Sj("見つからない");
  results.Search();
  for (int i = 0; i < 5; ++i) loop.ProcessPending();
  EXPECT_EQ(results.StatusText(), Sj("ﾛｸﾞの検索結果：3個のﾌｧｲﾙから一致する行は見つかりません。"));
}

}  // namespace
}  // namespace corvel
