#include <gtest/gtest.h>

#include <memory>

#include "Sjis.h"
#include "TempDir.h"
#include "app/AutoPilot.h"
#include "input/SelectCHForm.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Sj;
using V = std::vector<std::string>;

// A row of the host's room listing: number, start, opener's ID, title, people.
std::string RoomRow(const std::string& number, const std::string& id) {
  std::string n = std::string(4 - number.size(), ' ') + number;
  std::string title = Sj("雑談");
  title.resize(34, ' ');
  return n + " 12/24 21:00  " + id + "  " + title + "   5";
}

// The input window and the engine link, recording what the room selection does.
class TRoomRecorder : public ISelectCHInput, public ILinkSender, public ILineSender {
 public:
  int CurrentChannel() const override { return channel; }
  void SetCurrentChannel(int c) override { channel = c; }
  void Command_C(const std::string& room) override { log.push_back("Command_C:" + room); }
  void SendLine(const std::string& text) override { log.push_back("SendLine:" + text); }
  void SendLine(const std::string& text, bool secret) override {
    log.push_back((secret ? "Secret:" : "Pilot:") + text);
  }
  int channel = 0;
  V log;
};

class SelectCHFormTest : public ::testing::Test {
 protected:
  SelectCHFormTest() {
    data = std::make_unique<TPickData>(folder, ui, loop);
    data->AddData("REG00001", "Known", "", "", "A", false, false, nullptr, false, nullptr);
    form = std::make_unique<TSelectCHForm>(rec, rec, roomPilot, ui, *data);
    form->Open();
    form->AddRow(RoomRow("3", "ABC12345"));
    form->AddRow(RoomRow("12", "REG00001"));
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
};

TEST_F(SelectCHFormTest, TheRegisteredFilterShowsOnlyRoomsOfRecordedIDs) {
  EXPECT_EQ(form->Rows().size(), 2u);
  form->Selected = 1;
  form->SetRegisteredOnly(true);
  EXPECT_EQ(form->Rows(), V{RoomRow("12", "REG00001")});
  EXPECT_EQ(form->Selected, 0);  // the selection stays on its room
  form->AddRow(RoomRow("20", "ZZZ99999"));
  EXPECT_EQ(form->Rows().size(), 1u);
  form->SetRegisteredOnly(false);
  EXPECT_EQ(form->Rows().size(), 3u);
  // A second listing replaces the rows of its rooms instead of adding them again.
  form->AddRow(RoomRow("3", "ABC12345"));
  EXPECT_EQ(form->Rows().size(), 3u);
  form->AddRow("short");  // a row too short for an ID is kept, never read past its end
  form->SetRegisteredOnly(true);
  EXPECT_EQ(form->Rows(), V{RoomRow("12", "REG00001")});
}

TEST_F(SelectCHFormTest, EnteringFromTheMenuAnswersTheNamePromptThroughTheAutoPilot) {
  form->SetHandle("Corvel");
  form->Selected = 1;
  form->Enter();
  EXPECT_EQ(rec.log, V{"SendLine:12"});
  ASSERT_TRUE(pilot.Enabled());
  pilot.ProcessLine(Sj("何か別の行"));
  pilot.ProcessLine(TSelectCHForm::NamePrompt() + " --->");
  EXPECT_EQ(rec.log, (V{"SendLine:12", "Pilot:Corvel"}));
  EXPECT_FALSE(pilot.Enabled());  // the one step is done

  // Without a name the prompt is answered with an empty line.
  form->SetHandle("");
  form->Selected = 0;
  form->Enter();
  pilot.ProcessLine(TSelectCHForm::NamePrompt());
  EXPECT_EQ(rec.log.back(), "Pilot:");
}

TEST_F(SelectCHFormTest, InARoomTheChannelCommandMoves) {
  rec.channel = 5;
  form->Selected = 0;
  form->Enter();
  EXPECT_EQ(rec.log, V{"Command_C:3"});
  EXPECT_FALSE(pilot.Enabled());
  form->Selected = 9;  // no such row: nothing
  form->Enter();
  EXPECT_EQ(rec.log.size(), 1u);
}

TEST_F(SelectCHFormTest, CreatingARoomSendsItsPathAndCloses) {
  struct {
    int channel;
    const char* name;  // UTF-8; null: the box is cancelled
    const char* sent;  // UTF-8; empty: nothing sent
  } cases[] = {
      {0, "夜の部屋", "do cr/2/2/夜の部屋/1/1//"},
      {7, "雑談", "/do cr/2/2/雑談/1/1//"},
      {0, "a/b", "do cr/2/2/a\\/b/1/1//"},  // a slash cannot end the title
      {0, "", ""},
      {0, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "cancel");
    rec.log.clear();
    rec.channel = c.channel;
    form->Open();
    ui.QueueAnswer(c.name ? std::optional<std::string>(Sj(c.name)) : std::nullopt);
    form->CreateRoom();
    if (*c.sent) {
      EXPECT_EQ(rec.log, V{"SendLine:" + Sj(c.sent)});
      EXPECT_EQ(rec.channel, 0);
      EXPECT_FALSE(form->Exists());
    } else {
      EXPECT_TRUE(rec.log.empty());
      EXPECT_TRUE(form->Exists());
    }
  }
  ASSERT_FALSE(ui.Records().empty());
  EXPECT_EQ(ui.Records().back().caption, Sj("部屋の作成"));
  EXPECT_EQ(ui.Records().back().text, Sj("作成する部屋の名前"));
}

}  // namespace
}  // namespace corvel
