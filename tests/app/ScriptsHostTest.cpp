// The auto-pilot's scripts against the simulated host, in process on the fake clock: the
// navigation logs on from the engine's start and mails the error log on the way, the patrol
// visits bands and forums, and the room selection enters a room listed by the host.
#include <gtest/gtest.h>

#include <memory>

#include "HostLine.h"
#include "Sjis.h"
#include "TempDir.h"
#include "app/APForm.h"
#include "app/Config2.h"
#include "core/Analysis.h"
#include "host/HostConfig.h"
#include "input/SelectCHForm.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Sj;

struct ScriptsHostTest : public ::testing::Test {
  ScriptsHostTest() : hive(dir.File("registry.reg")), settings(hive) {
    config.forums = host::DefaultForums();
    world = std::make_unique<host::THostWorld>(loop, config);
    line = std::make_unique<test::THostLine>(loop, *world, pilot);
    data.forums = {{"BandA", {}}, {"FCHAT", {}}, {"CR", {}}};
    data.ids = {"ABC12345"};
    data.currentID = "ABC12345";
  }
  TConfig2Form MakeNavigation() {
    return TConfig2Form(TConfig2Services{pilot, loop, ui, settings, TProgramFolder(dir.Path()),
                                         *line, *line, *line, *line, *line, data, *line});
  }
  // Another user, somewhere on the host.
  test::THostLine& Someone(const std::string& id, const std::string& path) {
    others.push_back(std::make_unique<test::THostLine>(loop, *world, otherPilot));
    others.back()->EnterDirectly(id, path);
    return *others.back();
  }

  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TAutoPilot pilot, otherPilot;
  host::THostConfig config;
  std::unique_ptr<host::THostWorld> world;
  std::unique_ptr<test::THostLine> line;
  std::vector<std::unique_ptr<test::THostLine>> others;
  test::TNavigationDataFake data;
};

// A short log goes through the host's plain mail path, one of thousands of lines through its
// long mail path; the mail's own count of lines (heading, comment, log and "/post") decides, so a
// log that just fits the plain path is not refused by the host.
class ErrorLogMailTest : public ScriptsHostTest, public ::testing::WithParamInterface<int> {};

TEST_P(ErrorLogMailTest, ConnectingLogsOnMailsTheErrorLogAndEntersTheBand) {
  std::string log = "2026/12/24 10:00:00 something failed\r\nat step 2\r\n";
  for (int i = 2; i < GetParam(); ++i) log += "detail " + std::to_string(i) + "\r\n";
  test::WriteFile(dir.File("Error.log"), log);
  settings.WriteRegString("Etc", "SupportMailAddress", "support@corvel.test");
  ui.QueueAnswer("Yes");
  line->mailComment = {"please look"};
  TConfig2Form form = MakeNavigation();
  form.Show("ABCDE");
  form.ForumName = "BandA";
  form.ExeCuted = true;
  form.GoChannel = true;
  form.ChannelCode = 3;
  form.GoHandle = true;
  form.HandleName = "Corvel";
  form.Go();
  loop.Advance(30000);

  EXPECT_FALSE(pilot.Enabled()) << line->Seen();
  EXPECT_FALSE(form.Visible());
  const host::TPlace& place = line->Session().Place();
  EXPECT_EQ(place.kind, host::TPlaceKind::Cb) << line->Seen();
  EXPECT_EQ(place.name, "BANDA");
  EXPECT_EQ(place.channel, 3);
  EXPECT_EQ(line->Session().Handle(), "Corvel");
  // The mail went out with the log in its body, and the log is gone once it was sent.
  const std::vector<std::string> history = line->Only("AddHistory:");
  ASSERT_FALSE(history.empty());
  const std::vector<std::string> sent = line->Only("SendLine:");
  ASSERT_EQ(sent.size(), static_cast<std::size_t>(GetParam()) + 5);  // to, sub, from, comment
  EXPECT_EQ(history.front(),
            sent.size() > 300 ? "AddHistory:do mail/mexp/2/" : "AddHistory:do mail/2/");
  EXPECT_EQ(sent.front(), "SendLine:to:inet:support@corvel.test");
  EXPECT_EQ(sent.back(), "SendLine:/post");
  EXPECT_NE(std::find(sent.begin(), sent.end(), "SendLine:at step 2"), sent.end());
  EXPECT_FALSE(test::FileExists(dir.File("Error.log")));
}

INSTANTIATE_TEST_SUITE_P(Lines, ErrorLogMailTest, ::testing::Values(2, 295, 296, 3000));

TEST_F(ScriptsHostTest, ThePatrolVisitsBandsAndForumsToItsEnd) {
  Someone("ZZZ99999", "BANDB//1");
  line->EnterDirectly("ABC12345", "BANDA//3");
  line->channel = 3;
  TAutoPilotForm form(pilot, *line, settings);
  form.Show();
  for (const char* target : {"BandA", "FCORVEL", "bandb ; the other band", "FCHAT"})
    form.AddTarget(target);
  form.Ok();
  loop.Advance(60000);

  EXPECT_FALSE(pilot.Enabled()) << "stopped at step " << pilot.StepIndex() << "\n" << line->Seen();
  EXPECT_FALSE(form.Visible());
  // The user listing in BANDB named the user met there; the patrol ends outside any place.
  bool sawSomeone = false;
  TAnalysis analysis;
  for (const std::string& l : line->received)
    sawSomeone =
        sawSomeone || (analysis.SetString(l, 0) == lkUserListRow && analysis.ID() == "ZZZ99999");
  EXPECT_TRUE(sawSomeone) << line->Seen();
  EXPECT_FALSE(line->Session().Place().InPlace());
}

// The input window and engine link as the room selection sees them, on the host line.
class TRoomInput : public ISelectCHInput, public ILinkSender {
 public:
  explicit TRoomInput(test::THostLine& line) : line_(line) {}
  int CurrentChannel() const override { return line_.channel; }
  void SetCurrentChannel(int c) override { line_.channel = c; }
  void Command_C(const std::string& room) override { line_.AddHistory("/change " + room); }
  void SendLine(const std::string& text) override { line_.SendLine(text, false); }

 private:
  test::THostLine& line_;
};

TEST_F(ScriptsHostTest, TheNavigationListsTheRoomsAndTheSelectionEntersOne) {
  test::THostLine& owner = Someone("AAA00001", Sj("CR/2/2/お茶会/1/1/あや/"));
  const int room = owner.Session().Place().channel;
  ASSERT_GE(room, 1);
  line->EnterDirectly("ABC12345", "");

  TConfig2Form form = MakeNavigation();
  form.Show("ABCDE");
  form.ForumName = "CR";
  form.GoHandle = true;
  form.HandleName = Sj("けん");
  form.Go();
  loop.Advance(10000);
  EXPECT_EQ(form.FinalCommand(), "do CR/2/1/");
  EXPECT_EQ(line->Only("OpenRoomSelection").size(), 1u);
  EXPECT_EQ(line->Only("RoomHandle:"), std::vector<std::string>{"RoomHandle:" + Sj("けん")});

  // The receive side fills the window with the listing's rows.
  TScriptedUiServices roomUi;
  TProgramFolder folder(dir.Path());
  TPickData ids(folder, roomUi, loop);
  TRoomInput input(*line);
  TRoomEntryPilot roomPilot(pilot, *line);
  TSelectCHForm select(input, input, roomPilot, roomUi, ids);
  select.Open();
  select.SetHandle(Sj("けん"));
  TAnalysis analysis;
  for (const std::string& l : line->received)
    if (analysis.SetString(l, 0) == lkConferenceListRow) select.AddRow(l);
  ASSERT_EQ(select.Rows().size(), 1u) << line->Seen();

  select.Selected = 0;
  select.Enter();
  loop.Advance(10000);
  EXPECT_EQ(line->Session().Place().kind, host::TPlaceKind::Cr) << line->Seen();
  EXPECT_EQ(line->Session().Place().channel, room);
  EXPECT_EQ(line->Session().Handle(), Sj("けん"));
  EXPECT_FALSE(pilot.Enabled());
}

}  // namespace
}  // namespace corvel
