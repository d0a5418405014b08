#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "Sjis.h"
#include "TempDir.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"
#include "views/MainFormWidget.h"
#include "views/UserFormWidget.h"

namespace corvel {
namespace {
using test::Sj;

QString Qt8(const char* utf8) {
  return QString::fromUtf8(utf8);
}

struct TRecordingUserInput : IUserFormInput {
  void RequestUsers(int code) override { requests.push_back(code); }
  void TuneChannel(int channel) override { tuned.push_back(channel); }
  void MonitorChannel(int) override {}
  void EndMonitor() override {}
  void EnterScramble(const std::string&) override {}
  void LeaveScramble() override {}
  void RequestRoomList() override {}
  void SendCommand(const std::string& line) override { sent.push_back(line); }
  void SelectID(const std::string& id) override { selected.push_back(id); }
  void FocusInput() override { ++focused; }
  std::vector<int> requests, tuned;
  std::vector<std::string> sent, selected;
  int focused = 0;
};

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The user list window beside the main window, its top bar shown, with a listing of two
// channels and a scrambled one.
class UserListWindowTest : public ::testing::Test {
 protected:
  UserListWindowTest() {
    settings.WriteRegBool("Etc", "UserFormButton", true);
    const TPickData::TLines profile{"profile"};
    ids.AddData("AAA00001", Sj("登録者"), "", "", "A", true, false, nullptr, true, &profile);
    ids.AddData("CCC00003", Sj("しー"), "", "", "C", false, false, nullptr, false, nullptr);
    main = std::make_unique<TMainForm>(settings, ui, loop, ids, &screens);
    users = std::make_unique<TUserForm>(
        TUserFormLinks{settings, loop, ui, ids, *main, input, &screens});
    main->SetWindows({users.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    main->MakeMainWindow();
    frame = std::make_unique<UserFormWidget>(*users, *main, loop);
    frame->resize(400, 300);
    Settle();
  }
  ~UserListWindowTest() override {
    frame.reset();
    main->SetWindows({});
    users.reset();
    main.reset();
  }
  void Listing() {
    main->DrawLine("AAA00001", "  1", false, "  12", "A", Sj("はんどる１"), Sj("登録者"));
    main->DrawLine("BBB00002", "  2", false, "  12", " ", Sj("未登録の人"), "");
    main->DrawLine("CCC00003", "  3", false, "  3", "C", Sj("しー"), Sj("しー"));
    main->DrawLine("DDD00004", "  4", false, "  5S", " ", Sj("秘密"), "");
    loop.Advance(TUserForm::kWhoInterval);  // the batch of the burst ends
    Settle();
  }
  QToolButton* Button(int code) { return frame->ChannelBar().Button(code); }
  QColor CaptionColor(int code) { return Button(code)->palette().color(QPalette::ButtonText); }
  ListGridWidget& List() { return frame->List(); }
  QPoint RowPoint(int row) { return List().visualRect(List().model()->index(row, 2)).center(); }
  QAction* Item(QMenu& menu, const char* name) {
    return menu.findChild<QAction*>(QString::fromLatin1(name));
  }
  void RightClickRow(int row) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, RowPoint(row),
                        List().viewport()->mapToGlobal(RowPoint(row)));
    QApplication::sendEvent(List().viewport(), &e);
  }
  void RightClickButton(int code) {
    const QPoint at = Button(code)->geometry().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, frame->ChannelBar().mapToGlobal(at));
    QApplication::sendEvent(&frame->ChannelBar(), &e);
  }

  const TFixedScreens screens{{{0, 0, 1600, 1200}}};
  test::TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop;
  THive hive{dir.File("registry.reg")};
  TRegSettings settings{hive};
  TPickData ids{folder, ui, loop};
  TRecordingUserInput input;
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TUserForm> users;
  std::unique_ptr<UserFormWidget> frame;
};

TEST_F(UserListWindowTest, AListingRaisesTheChannelButtonsAndTheChosenChannelShowsWithMarks) {
  ASSERT_TRUE(frame->isVisible());
  ASSERT_TRUE(frame->ChannelBar().isVisible());
  EXPECT_EQ(Button(-3)->text(), Qt8("全"));
  EXPECT_TRUE(Button(1)->isChecked());
  Listing();
  EXPECT_EQ(CaptionColor(12), QColor(Qt::red));
  EXPECT_EQ(CaptionColor(3), QColor(Qt::red));
  EXPECT_EQ(CaptionColor(5), QColor(Qt::blue)) << "only a scrambled channel's users";
  EXPECT_EQ(CaptionColor(7), QColor(Qt::black));
  EXPECT_EQ(List().model()->rowCount(), 0);  // channel 1 shows
  QTest::mouseClick(Button(12), Qt::LeftButton);
  EXPECT_EQ(users->ShownView(), 12);
  EXPECT_TRUE(Button(12)->isChecked());
  EXPECT_FALSE(Button(1)->isChecked());
  ASSERT_EQ(List().model()->rowCount(), 2);
  // The registered user's profile and automatic page/send squares.
  const int row = users->UserList().FindRow(ucID, "AAA00001");
  const QImage shot = List().viewport()->grab().toImage();
  const QRect cell = List().visualRect(List().model()->index(row, 0));
  EXPECT_EQ(QColor(shot.pixel(cell.left() + 2, cell.top() + 2)), QColor(Qt::red));
  EXPECT_EQ(QColor(shot.pixel(cell.left() + 8, cell.top() + 2)), QColor(Qt::green));
  // A header click sorts the view's rows.
  QHeaderView* h = List().horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->sectionViewportPosition(ucHandle) + 5, h->height() / 2));
  EXPECT_EQ(users->UserList().SortColumn(), ucHandle);
  EXPECT_EQ(List().model()->data(List().model()->index(0, ucHandle)).toString(), Qt8("はんどる１"));
  // The bottom bar.
  EXPECT_EQ(frame->BottomButton(0)->text(), Qt8("全ﾕｰｻﾞｰ"));
  EXPECT_EQ(frame->BottomButton(1)->text(), Qt8("表示ﾁｬﾝﾈﾙ"));
  EXPECT_TRUE(frame->BottomButton(1)->isEnabled());
  EXPECT_FALSE(frame->BottomButton(2)->text().isEmpty());
  QDir().mkpath(CORVEL_SCREENSHOT_DIR);
  frame->grab().save(QString(CORVEL_SCREENSHOT_DIR) + "/user-list-window.png");
}

TEST_F(UserListWindowTest, RoomButtonsAreMadeForTheRoomsOfAListing) {
  main->SetChatMode(2);
  users->SetChatMode(2);
  Settle();
  EXPECT_NE(Button(12), nullptr);
  EXPECT_EQ(Button(40), nullptr);
  main->DrawLine("EEE00005", "  9", false, "  40", " ", Sj("部屋の人"), "");
  loop.Advance(TUserForm::kWhoInterval);
  Settle();
  ASSERT_NE(Button(40), nullptr);
  EXPECT_EQ(Button(40)->text(), "40");
  EXPECT_EQ(CaptionColor(40), QColor(Qt::red));
  EXPECT_TRUE(Button(40)->isVisible());
  QTest::mouseClick(Button(40), Qt::LeftButton);
  EXPECT_EQ(List().model()->rowCount(), 1);
  // Back in CB mode the made buttons go, the thirty channels come.
  main->SetChatMode(0);
  users->SetChatMode(0);
  Settle();
  EXPECT_EQ(Button(40), nullptr);
  EXPECT_NE(Button(30), nullptr);
}

TEST_F(UserListWindowTest, KeysClicksAndTheBottomButtonsReachTheModel) {
  Listing();
  QTest::mouseClick(Button(12), Qt::LeftButton);
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowPoint(1));
  ASSERT_EQ(input.selected.size(), 1u);
  EXPECT_EQ(input.selected[0], users->UserList().Cell(1, ucID));
  QTest::keyClick(&List(), Qt::Key_Right);
  EXPECT_EQ(users->ShownView(), 13);
  QTest::keyClick(&List(), Qt::Key_Left);
  QTest::keyClick(&List(), Qt::Key_Left);
  EXPECT_EQ(users->ShownView(), 11);
  QTest::keyClick(&List(), Qt::Key_X, Qt::ShiftModifier);
  EXPECT_GT(input.focused, 0);
  QTest::mouseClick(frame->BottomButton(0), Qt::LeftButton);
  QTest::mouseClick(frame->BottomButton(1), Qt::LeftButton);
  EXPECT_EQ(input.requests, (std::vector<int>{0, 11}));
  // Group C's button checks its registered users with who commands, 200 ms apart.
  QTest::mouseClick(frame->BottomButton(4), Qt::LeftButton);
  loop.Advance(TUserForm::kWhoInterval);
  EXPECT_EQ(input.sent, std::vector<std::string>{"/who CCC00003"});
}

TEST_F(UserListWindowTest, ThePopupsActOnTheSelectedRowAndTheButtonUnderTheMouse) {
  Listing();
  QTest::mouseClick(Button(12), Qt::LeftButton);
  const int row = users->UserList().FindRow(ucID, "BBB00002");
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowPoint(row));
  RightClickRow(row);
  ASSERT_TRUE(frame->UserPopup().isVisible());
  EXPECT_FALSE(Item(frame->UserPopup(), "DeleteData1")->isVisible());  // not the "C" view
  EXPECT_TRUE(Item(frame->UserPopup(), "Scrambled")->isChecked());
  QDir().mkpath(CORVEL_SCREENSHOT_DIR);
  frame->UserPopup().grab().save(QString(CORVEL_SCREENSHOT_DIR) + "/user-list-popup.png");
  Item(frame->UserPopup(), "ChangeGroupB")->trigger();
  frame->UserPopup().hide();
  ASSERT_TRUE(ids.FindData("BBB00002"));
  EXPECT_EQ(ids.GetGroup(), "B");
  EXPECT_EQ(main->AllViewer().Cell(main->AllViewer().FindRow(TMainForm::ccID, "BBB00002"),
                                   TMainForm::ccGroup),
            "B");
  // The channel pop-up of button 12.
  RightClickButton(12);
  ASSERT_TRUE(frame->ChannelPopup().isVisible());
  QAction* tune = Item(frame->ChannelPopup(), "Tune");
  ASSERT_NE(tune, nullptr);
  EXPECT_EQ(tune->text(), Qt8("12CHへ移動(&C)"));
  EXPECT_FALSE(Item(frame->ChannelPopup(), "GetList")->isVisible());
  tune->trigger();
  frame->ChannelPopup().hide();
  EXPECT_EQ(input.tuned, std::vector<int>{12});
}

// The user list's pop-up shows what holds when it opens: the remote disconnect item while Ctrl
// was held over the grid, and a group defined since it last opened.
TEST_F(UserListWindowTest, ThePopupShowsWhatHoldsWhenItOpens) {
  Listing();
  QTest::mouseClick(Button(12), Qt::LeftButton);
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowPoint(0));
  auto moveOver = [&](Qt::KeyboardModifiers held) {
    QMouseEvent move(QEvent::MouseMove, RowPoint(0), List().viewport()->mapToGlobal(RowPoint(0)),
                     Qt::NoButton, Qt::NoButton, held);
    QApplication::sendEvent(List().viewport(), &move);
  };
  moveOver(Qt::ControlModifier);
  RightClickRow(0);
  ASSERT_TRUE(frame->UserPopup().isVisible());
  EXPECT_TRUE(Item(frame->UserPopup(), "Remote1")->isVisible());
  EXPECT_EQ(Item(frame->UserPopup(), "ChangeGroupK"), nullptr);
  frame->UserPopup().hide();
  ASSERT_TRUE(ids.GroupMgr().AddGroup('K', Sj("近所"), false));  // no menu rebuilt
  moveOver(Qt::NoModifier);
  RightClickRow(0);
  EXPECT_FALSE(Item(frame->UserPopup(), "Remote1")->isVisible());
  ASSERT_NE(Item(frame->UserPopup(), "ChangeGroupK"), nullptr);
  EXPECT_EQ(Item(frame->UserPopup(), "ChangeGroupK")->text(), Qt8("近所(&K)"));
  frame->UserPopup().hide();
  RightClickButton(12);
  EXPECT_NE(Item(frame->ChannelPopup(), "CheckK"), nullptr);
  frame->ChannelPopup().hide();
}

TEST_F(UserListWindowTest, ADraggedWidthAndTheBoundsSurviveARestart) {
  QHeaderView* h = List().horizontalHeader();
  const QPoint edge(h->sectionViewportPosition(ucID) + h->sectionSize(ucID) - 1, h->height() / 2);
  QTest::mousePress(h->viewport(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(h->viewport(), edge + QPoint(20, 0));
  QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, edge + QPoint(20, 0));
  const int width = users->UserList().ColumnWidth(ucID);
  EXPECT_GT(width, 50);
  frame->move(60, 70);
  Settle();
  frame.reset();
  main->SetWindows({});
  users.reset();
  EXPECT_EQ(settings.ReadRegInteger("Column", "U-ID", 0), width);
  users =
      std::make_unique<TUserForm>(TUserFormLinks{settings, loop, ui, ids, *main, input, &screens});
  main->SetWindows({users.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
  frame = std::make_unique<UserFormWidget>(*users, *main, loop);
  Settle();
  EXPECT_EQ(List().horizontalHeader()->sectionSize(ucID), width);
  EXPECT_EQ(frame->pos(), QPoint(60, 70));
  EXPECT_EQ(frame->size(), QSize(400, 300));
}

}  // namespace
}  // namespace corvel
