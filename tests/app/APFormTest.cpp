#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "NavigationFakes.h"
#include "Sjis.h"
#include "TempDir.h"
#include "app/APForm.h"

namespace corvel {
namespace {

using test::Sj;
using ::testing::ElementsAre;

class APFormTest : public ::testing::Test {
 protected:
  APFormTest() : hive(dir.File("registry.reg")), settings(hive) {}
  std::unique_ptr<TAutoPilotForm> MakeForm() {
    return std::make_unique<TAutoPilotForm>(pilot, rec, settings);
  }
  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  TAutoPilot pilot;
  test::TNavigationRecorder rec;
};

TEST_F(APFormTest, ThePatrolVisitsABandAndAForumAgainstTheHostsAnswers) {
  auto form = MakeForm();
  form->Show();
  form->AddTarget(Sj("BandA ; メイン"));
  form->AddTarget(Sj("ｆｃｈａｔ"));
  rec.channel = 5;  // in a channel: "/e" once per target while the script is built
  form->Ok();

  const std::string needParameter = Sj("◆このコマンドはパラメーターが必要です◆");
  using S = TAutoPilotStep;
  EXPECT_EQ(pilot.Steps(),
            (std::vector<S>{{needParameter, "/go BANDA", 1, false},
                            {Sj("ハンドルネーム"), "", 1, false},
                            {Sj("チャンネル　(1から30まで)"), "", 1, false},
                            {"*Welcome to CB Band ", "/ec off", 1, false},
                            {"", "/u", 1, false},
                            {"", "/g", 1, false},
                            {needParameter, "/go FCHAT", 1, false},
                            {Sj("7:SYSOP 宛メール      8:オプション  E:終了"), "6", 1, false},
                            {Sj("チャンネル  (1から2 まで)"), "", 1, false},
                            {Sj("－リアルタイム会議開始 (終了:/E)－"), "/ec off", 1, false},
                            {"", "/u", 1, false},
                            {"", "/g", 1, false},
                            {needParameter, "/e", 1, false}}));
  EXPECT_THAT(rec.Only("AddHistory:"),
              ElementsAre("AddHistory:/e", "AddHistory:/e", "AddHistory:go BANDA"));
  rec.log.clear();

  // The host's answers, with lines that match no wait text in between.
  const std::vector<std::string> host = {
      needParameter,
      Sj("ハンドルネームを入力してください"),
      Sj("チャンネル　(1から30まで) ->"),
      "*Welcome to CB Band A*",
      "(1,ABC12345,hana) hello",
      " JOB   CH  ID       HANDLE",
      "something else",
      needParameter,
      Sj("6:リアルタイム会議"),
      Sj("7:SYSOP 宛メール      8:オプション  E:終了"),
      Sj("チャンネル  (1から2 まで) ->"),
      Sj("－リアルタイム会議開始 (終了:/E)－"),
      "line a",
      "line b",
      Sj("◆入力データエラー◆"),
      needParameter,
  };
  for (const std::string& line : host) pilot.ProcessLine(line);
  EXPECT_THAT(rec.Only("AddHistory:"),
              ElementsAre("AddHistory:/go BANDA",
                          "AddHistory:", "AddHistory:", "AddHistory:/ec off", "AddHistory:/u",
                          "AddHistory:/g", "AddHistory:/go FCHAT", "AddHistory:6", "AddHistory:",
                          "AddHistory:/ec off", "AddHistory:/u", "AddHistory:/g", "AddHistory:/e"));
  EXPECT_FALSE(pilot.Enabled());
  EXPECT_FALSE(form->Visible());  // the patrol window closes at the end
}

TEST_F(APFormTest, OutsideAChannelNoExitIsSentAndANewPatrolReplacesTheOld) {
  auto form = MakeForm();
  form->AddTarget("BANDB");
  pilot.SetStrings("old", "old");
  form->Ok();
  EXPECT_THAT(rec.Only("AddHistory:"), ElementsAre("AddHistory:go BANDB"));
  EXPECT_EQ(pilot.StepCount(), 7u);
  EXPECT_EQ(pilot.Steps()[0].send, "/go BANDB");
}

TEST_F(APFormTest, TheTargetListIsEditedAndKeptInTheSettings) {
  {
    auto form = MakeForm();
    for (const char* t : {"BandA", "FCHAT;雑談", "FGAME", "  "}) form->AddTarget(Sj(t));
    form->MoveDown(0);       // FCHAT BandA FGAME
    form->MoveTarget(2, 0);  // FGAME FCHAT BandA
    form->MoveUp(0);         // no place above
    form->MoveDown(7);       // no such target
    form->DeleteTarget(3);
    EXPECT_THAT(form->Targets(), ElementsAre("FGAME", Sj("FCHAT;雑談"), "BandA"));
  }
  const std::string key = "Software\\tav\\Corvel\\AutoPilot";
  EXPECT_EQ(hive.ReadValue(THiveRoot::CurrentUser, key, "Num")->data, "3");
  EXPECT_EQ(hive.ReadValue(THiveRoot::CurrentUser, key, "Forum0")->data, "FGAME");
  EXPECT_EQ(hive.ReadValue(THiveRoot::CurrentUser, key, "Forum2")->data, "BandA");
  {
    auto form = MakeForm();
    EXPECT_THAT(form->Targets(), ElementsAre("FGAME", Sj("FCHAT;雑談"), "BandA"));
    form->DeleteTarget(0);
    form->DeleteTarget(0);
  }
  // A shorter list leaves no stale targets behind.
  EXPECT_EQ(hive.ReadValue(THiveRoot::CurrentUser, key, "Forum1"), std::nullopt);
  EXPECT_THAT(MakeForm()->Targets(), ElementsAre("BandA"));
}

TEST_F(APFormTest, AClosedPatrolWindowIsForgottenByTheRunningScript) {
  auto form = MakeForm();
  form->AddTarget("BANDA");
  form->Ok();
  form.reset();
  EXPECT_EQ(pilot.CloseWindow(), nullptr);
  rec.log.clear();
  const std::vector<TAutoPilotStep> steps = pilot.Steps();
  for (const TAutoPilotStep& step : steps) pilot.ProcessLine(step.wait);  // runs to the end
  EXPECT_FALSE(pilot.Enabled());
  // The script goes on sending to the input window, not through the window that is gone.
  EXPECT_THAT(rec.Only("AddHistory:"),
              ElementsAre("AddHistory:/go BANDA", "AddHistory:", "AddHistory:", "AddHistory:/ec off",
                          "AddHistory:/u", "AddHistory:/g", "AddHistory:/e"));
}

}  // namespace
}  // namespace corvel
