// The log search of the assembled program: the Data menu's item opens the result window for a
// query, the daily logs in the program folder are searched (an ID typed in full width finds it
// in half width), the lines are listed with date, file and line number, and a double click opens
// the log viewer at that line, marked.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "data/DataFormWidgets.h"
#include "views/LogViewFormWidget.h"

namespace corvel {
namespace {

using test::Sj;

class LogSearchWindowsTest : public test::TAppWindowsFixture {
 protected:
  // A daily log in the program folder (where the log writes by default), CR LF lines.
  void WriteLog(const std::string& name, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    test::WriteFile(dir.File("home/" + name), bytes);
  }
  ResultFormWidget& Result() { return windows->Data().Result(); }
  void Search(const char* utf8) {
    Choose("LogSearch");
    test::Commit(Result().LogSearchText(), test::Q(utf8));
    ASSERT_TRUE(Result().LogSearchButton()->isEnabled());
    QTest::mouseClick(Result().LogSearchButton(), Qt::LeftButton);
    loop.ProcessPending();
    test::Settle();
  }
  QString Cell(int row, int column) {
    QTableWidgetItem* item = Result().ResultList()->item(row, column);
    return item ? item->text() : QString();
  }
};

// A chat line numbered by where it lies in its file.
std::string ChatLine(int n) {
  return Sj("XYZ0000") + std::to_string(n % 10) + Sj(" たろう > 今日の") + std::to_string(n) +
         Sj("行目の話です");
}

TEST_F(LogSearchWindowsTest, TheDataMenuOpensTheResultWindowForALogSearch) {
  Choose("LogSearch");
  ASSERT_TRUE(Result().isVisible());
  EXPECT_EQ(app->Results().Mode(), TResultForm::TMode::Logs);
  EXPECT_EQ(Result().ResultList()->columnCount(), 4);
  EXPECT_EQ(Result().ResultList()->horizontalHeaderItem(2)->text(), test::Q("行"));
  EXPECT_FALSE(Result().LogSearchButton()->isEnabled());  // nothing typed yet
}

TEST_F(LogSearchWindowsTest, AnIDListsItsLinesAndADoubleClickOpensTheViewerAtTheLine) {
  std::vector<std::string> march;
  for (int n = 1; n <= 60; ++n) march.push_back(ChatLine(n));
  march[29] = Sj("ABC12345 はなこ > こんばんは、みなさん");  // line 30
  WriteLog("Nif980305.log", march);
  WriteLog("Nif251224.log", {"", Sj("abc12345 はなこ > メリークリスマス")});
  WriteLog("memo.txt", {"ABC12345"});  // not a daily log

  Search("ａｂｃ１２３４５");
  QTableWidget* list = Result().ResultList();
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("1998/03/05"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("Nif980305.log"));
  EXPECT_EQ(Cell(0, 2), QStringLiteral("30"));
  EXPECT_EQ(Cell(0, 3), test::QSj(march[29]));
  EXPECT_EQ(Cell(1, 0), QStringLiteral("2025/12/24"));
  EXPECT_EQ(Cell(1, 2), QStringLiteral("2"));
  EXPECT_TRUE(Result().StatusBar()->text().contains(test::Q("2行見つかりました")))
      << Result().StatusBar()->text().toStdString();
  test::Shoot(&Result(), "ResultFormLogs.png");

  const QRect cell = list->visualItemRect(list->item(0, 3));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  test::Settle();
  LogViewFormWidget& viewer = windows->LogViewer();
  ASSERT_TRUE(viewer.isVisible());
  EXPECT_TRUE(viewer.windowTitle().contains(QStringLiteral("Nif980305.log")));
  const TLogViewForm& form = app->LogView();
  EXPECT_EQ(form.MarkedLine(), 30);
  TCorvelView& view = app->LogView().View();
  ASSERT_EQ(view.LineCount(), 60);
  std::string selected;
  view.SelectedText(&selected);
  EXPECT_EQ(selected, march[29]);
  ASSERT_GT(view.VisibleLines(), 2);
  EXPECT_LE(view.TopLine(), 29);
  EXPECT_LT(29, view.TopLine() + view.VisibleLines());

  // The marked line is drawn inverted where the model placed it; the line below is not.
  const QImage shot = test::Shoot(&viewer, "LogViewForm.png");
  CorvelViewWidget& shown = viewer.ViewWidget();
  const QPoint origin = shown.mapTo(&viewer, shown.ClientOrigin());
  auto darkShare = [&](int line) {
    const int y = origin.y() + (line - view.TopLine()) * view.LineHeight() + view.LineHeight() / 2;
    int dark = 0, all = 0;
    for (int x = origin.x() + 2; x < origin.x() + 200 && x < shot.width(); ++x, ++all)
      if (qGray(shot.pixel(x, y)) < 128) ++dark;
    return all ? static_cast<double>(dark) / all : 0.0;
  };
  EXPECT_GT(darkShare(29), 0.5);
  EXPECT_LT(darkShare(30), 0.5);

  viewer.close();
  test::Settle();
  EXPECT_FALSE(form.Visible());
}

TEST_F(LogSearchWindowsTest, ThePopupSearchesTheLogsForTheSelectedRecordsID) {
  WriteLog("Nif980305.log", {ChatLine(1), Sj("QQQ11111 はなこ > やあ")});
  app->Ids().AddData("QQQ11111", Sj("はなこ"), "", "", "A", false, false, nullptr, false, nullptr);
  TResultForm& results = app->Results();
  results.BeginSearch();
  ASSERT_TRUE(app->Ids().FindData("QQQ11111"));
  results.AddCurrentRecord();
  results.EndSearch();
  results.Select(0);
  loop.Guard([&] { results.SearchLogsForSelected(); });
  loop.ProcessPending();
  test::Settle();
  EXPECT_EQ(Result().LogSearchText()->text(), QStringLiteral("QQQ11111"));
  ASSERT_EQ(Result().ResultList()->rowCount(), 1);
  EXPECT_EQ(Cell(0, 2), QStringLiteral("2"));
}

TEST_F(LogSearchWindowsTest, ALogThatVanishedBeforeTheDoubleClickIsReported) {
  WriteLog("Nif980305.log", {Sj("ABC12345 はなこ > やあ")});
  Search("ABC12345");
  ASSERT_EQ(Result().ResultList()->rowCount(), 1);
  std::remove(dir.File("home/Nif980305.log").c_str());
  loop.Guard([&] { app->Results().OpenRow(0); });
  test::Settle();
  EXPECT_FALSE(windows->LogViewer().isVisible());
  ASSERT_FALSE(ui.BoxTexts().empty());
  EXPECT_NE(ui.BoxTexts().back().find(Sj("ﾛｸﾞﾌｧｲﾙを開けません。")), std::string::npos);
}

}  // namespace
}  // namespace corvel
