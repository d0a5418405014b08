// The chat-room selection window driven as a user does: it opens with the room listing, lists
// its rows as they arrive, enters the room clicked and creates a room.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <stdexcept>

#include "Sjis.h"
#include "TempDir.h"
#include "WidgetTesting.h"
#include "app/AutoPilot.h"
#include "input/SelectCHFormWidget.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Child;
using test::Click;
using test::Q;
using test::Sj;
using V = std::vector<std::string>;

// A row of the host's room listing: number, start, opener's ID, title, people.
std::string RoomRow(const std::string& number, const std::string& id, const char* title) {
  std::string n = std::string(4 - number.size(), ' ') + number;
  std::string t = Sj(title);
  t.resize(34, ' ');
  return n + " 12/24 21:00  " + id + "  " + t + "   5";
}

// The input window and the engine link, recording what the room selection does.
class TRoomRecorder : public ISelectCHInput, public ILinkSender, public ILineSender {
 public:
  int CurrentChannel() const override { return channel; }
  void SetCurrentChannel(int c) override { channel = c; }
  void Command_C(const std::string& room) override { log.push_back("Command_C:" + room); }
  void SendLine(const std::string& text) override {
    if (failSends) throw std::runtime_error("the engine went away");
    log.push_back("SendLine:" + text);
  }
  void SendLine(const std::string& text, bool secret) override { log.push_back("Pilot:" + text); }
  int channel = 0;
  bool failSends = false;
  V log;
};

class SelectCHFormWidgetTest : public ::testing::Test {
 protected:
  SelectCHFormWidgetTest() {
    data = std::make_unique<TPickData>(folder, ui, loop);
    data->AddData("REG00001", "Known", "", "", "A", false, false, nullptr, false, nullptr);
    form = std::make_unique<TSelectCHForm>(rec, rec, roomPilot, ui, *data);
    w = std::make_unique<SelectCHFormWidget>(*form, loop);
  }
  QListWidget* Rooms() { return Child<QListWidget>(w.get(), "RoomList"); }
  void ClickRow(int row, bool twice = false) {
    QListWidget* list = Rooms();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // The listing as the receive side hands it over.
  void List() {
    form->Open();
    form->AddRow(RoomRow("3", "ABC12345", "雑談の部屋"));
    form->AddRow(RoomRow("12", "REG00001", "夜のおしゃべり"));
    form->AddRow(RoomRow("27", "XYZ11111", "初心者歓迎"));
  }

  test::TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop;
  std::unique_ptr<TPickData> data;
  TAutoPilot pilot;
  TRoomRecorder rec;
  TRoomEntryPilot roomPilot{pilot, rec};
  std::unique_ptr<TSelectCHForm> form;
  std::unique_ptr<SelectCHFormWidget> w;
};

TEST_F(SelectCHFormWidgetTest, OpensWithTheListingAndEntersTheRoomClicked) {
  EXPECT_FALSE(w->isVisible());
  List();
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), Q("部屋の選択"));
  ASSERT_EQ(Rooms()->count(), 3);
  EXPECT_EQ(Rooms()->item(1)->text(), test::QSj(RoomRow("12", "REG00001", "夜のおしゃべり")));
  auto* enter = Child<QPushButton>(w.get(), "EnterButton");
  EXPECT_FALSE(enter->isEnabled()) << "no room chosen";

  // At the rooms' menu: the number goes out, the name prompt is answered with the handle.
  form->SetHandle("Corvel");
  ClickRow(1);
  EXPECT_EQ(form->Selected, 1);
  EXPECT_TRUE(enter->isEnabled());
  const QImage shot = test::Shoot(w.get(), "room_selection.png");
  // The chosen row is drawn where the list shows it.
  const QRect row = Rooms()->visualItemRect(Rooms()->item(1));
  EXPECT_TRUE(
      test::Inked(shot, QRect(Rooms()->viewport()->mapTo(w.get(), row.topLeft()), row.size())));
  Click(enter);
  EXPECT_EQ(rec.log, V{"SendLine:12"});
  pilot.ProcessLine(TSelectCHForm::NamePrompt());
  EXPECT_EQ(rec.log, (V{"SendLine:12", "Pilot:Corvel"}));

  // In a room, a double click moves with the channel command.
  rec.log.clear();
  rec.channel = 12;
  ClickRow(2, true);
  EXPECT_EQ(rec.log, V{"Command_C:27"});

  // A row listed again replaces its old one in place.
  form->AddRow(RoomRow("3", "ABC12345", "改名した部屋"));
  ASSERT_EQ(Rooms()->count(), 3);
  EXPECT_EQ(Rooms()->item(0)->text(), test::QSj(RoomRow("3", "ABC12345", "改名した部屋")));

  // The close button closes the model too.
  Click(Child<QPushButton>(w.get(), "CloseButton"));
  EXPECT_FALSE(form->Exists());
  EXPECT_FALSE(w->isVisible());
}

TEST_F(SelectCHFormWidgetTest, TheRegisteredFilterAndCreatingARoom) {
  List();
  ClickRow(2);
  Click(Child<QCheckBox>(w.get(), "RegisteredOnly"));
  EXPECT_TRUE(form->RegisteredOnly());
  ASSERT_EQ(Rooms()->count(), 1);
  EXPECT_EQ(Rooms()->item(0)->text(), test::QSj(RoomRow("12", "REG00001", "夜のおしゃべり")));
  EXPECT_EQ(Rooms()->currentRow(), -1) << "the room chosen is no longer listed";
  EXPECT_FALSE(Child<QPushButton>(w.get(), "EnterButton")->isEnabled());
  Click(Child<QCheckBox>(w.get(), "RegisteredOnly"));
  EXPECT_EQ(Rooms()->count(), 3);

  ui.QueueAnswer(Sj("夜/雑談"));
  Click(Child<QPushButton>(w.get(), "CreateButton"));
  EXPECT_EQ(rec.log, V{"SendLine:" + Sj("do cr/2/2/夜\\/雑談/1/1//")});
  EXPECT_FALSE(w->isVisible()) << "the window closes once the room is asked for";
}

TEST_F(SelectCHFormWidgetTest, AFailureInAButtonsWorkReachesTheLoopsExceptionHook) {
  std::vector<std::string> caught;
  loop.SetExceptionHook([&caught](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      caught.push_back(x.what());
    }
  });
  List();
  ClickRow(0);
  rec.failSends = true;
  Click(Child<QPushButton>(w.get(), "EnterButton"));
  EXPECT_EQ(caught, V{"the engine went away"});
  // The window goes on working.
  rec.failSends = false;
  Click(Child<QPushButton>(w.get(), "EnterButton"));
  EXPECT_EQ(rec.log, V{"SendLine:3"});
}

}  // namespace
}  // namespace corvel
