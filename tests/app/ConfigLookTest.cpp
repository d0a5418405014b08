// The fonts and colours, display and special effects windows over the running application: OK
// reaches the live windows and each window tells its widgets; the sample follows the edited
// values of the page shown; the accent and sound tables keep what the terminal window needs.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "HeadlessAppFixture.h"
#include "app/ConfigDialogs.h"
#include "app/ConfigFontPreview.h"
#include "views/FaceMark.h"

namespace corvel {
namespace {

class ConfigLookTest : public test::THeadlessAppFixture {
 protected:
  ConfigLookTest() {
    app = MakeApp();
    dialogs = std::make_unique<TConfigDialogs>(*app);
  }
  ~ConfigLookTest() override {
    dialogs.reset();
    app->CloseRequest(true);
  }
  // Opens the window and sets one value; false when it is not there or refused.
  bool Set(TConfigForm& form, const std::string& section, const std::string& name, TConfigValue v) {
    if (!form.Visible()) form.Show();
    const auto at = form.Find(section, name);
    return at && form.SetValue(at->first, at->second, std::move(v));
  }

  std::unique_ptr<TCorvelApp> app;
  std::unique_ptr<TConfigDialogs> dialogs;
};

TEST_F(ConfigLookTest, FontsAndColoursReachTheWindowsWithOkAndEachWindowTellsItsWidgets) {
  TConfigForm& form = *dialogs->Form("ConfigFont");
  std::vector<TTerminalView> terminal;
  int users = 0, lists = 0, pages = 0, input = 0;
  TScopedConnection c1(app->Terminal().OnAppearanceChange,
                       [&](TTerminalView v) { terminal.push_back(v); });
  TScopedConnection c2(app->Users().OnAppearanceChange, [&] { ++users; });
  TScopedConnection c3(app->Main().OnAppearanceChange, [&] { ++lists; });
  TScopedConnection c4(app->Pages().OnAppearanceChange, [&] { ++pages; });
  TScopedConnection c5(app->Input().OnLayoutChange, [&] { ++input; });
  TFontSpec big;
  big.size = 14;
  big.height = -19;
  big.color = 0x0000FF;
  ASSERT_TRUE(Set(form, "LogTerminal", "", big));
  ASSERT_TRUE(Set(form, "View", "TT-Color", 0x102030));
  ASSERT_TRUE(Set(form, "View", "URL-Color", 0x00AA00));
  ASSERT_TRUE(Set(form, "User", "", big));
  ASSERT_TRUE(Set(form, "View", "P-Color", 0x405060));
  ASSERT_TRUE(Set(form, "View", "PG-Color", 0x708090));
  ASSERT_TRUE(Set(form, "Input", "", big));
  ASSERT_TRUE(Set(form, "Etc", "PageFunctionColor", 0x00FF00));
  EXPECT_TRUE(terminal.empty()) << "nothing reaches a window before OK";
  EXPECT_EQ(app->Terminal().LogViewer().Font(), TFontSpec{});

  form.Ok();
  TTerminalForm& t = app->Terminal();
  EXPECT_EQ(t.LogViewer().Font(), big);
  EXPECT_EQ(t.View(TTerminalView::Main).Color(), 0x102030);
  for (TTerminalView v :
       {TTerminalView::Main, TTerminalView::Log, TTerminalView::Monitor, TTerminalView::Etc})
    EXPECT_EQ(t.View(v).AddressColor(), 0x00AA00) << "the URL colour is every view's";
  EXPECT_NE(std::find(terminal.begin(), terminal.end(), TTerminalView::Log), terminal.end());
  EXPECT_EQ(app->Users().Font(), big);
  EXPECT_EQ(app->Main().Settings().PColor, 0x405060);
  EXPECT_EQ(app->Pages().Color, 0x708090);
  EXPECT_EQ(app->Input().Settings().font, big);
  EXPECT_EQ(app->Input().Settings().keys.pageFunctionColor, 0x00FF00);
  EXPECT_GE(users, 1);
  EXPECT_GE(lists, 1);
  EXPECT_GE(pages, 1);
  EXPECT_GE(input, 1);
}

TEST_F(ConfigLookTest, AnOpenShortTextWindowTakesTheInputFontAndItsColourAtOnce) {
  TFaceMarkForm* marks = app->Input().OpenFaceMarkForm();
  ASSERT_NE(marks, nullptr);
  int changes = 0;
  TScopedConnection c(marks->OnChange, [&] { ++changes; });
  TConfigForm& form = *dialogs->Form("ConfigFont");
  TFontSpec font;
  font.size = 12;
  ASSERT_TRUE(Set(form, "Input", "", font));
  ASSERT_TRUE(Set(form, "View", "FaceMarkColor", 0x00C0FF));
  form.Ok();
  EXPECT_EQ(marks->Font, font);
  EXPECT_EQ(marks->Color, 0x00C0FF);
  EXPECT_GE(changes, 1);
}

TEST_F(ConfigLookTest, TheSampleShowsTheEditedValuesOfThePagesView) {
  TConfigForm& form = *dialogs->Form("ConfigFont");
  TFontSpec log;
  log.name = "IPAGothic";
  log.color = 0x00FF00;
  ASSERT_TRUE(Set(form, "LogTerminal", "", log));
  ASSERT_TRUE(Set(form, "View", "TL-Color", 0x111111));
  ASSERT_TRUE(Set(form, "View", "LogH-Color", 0x222222));
  ASSERT_TRUE(Set(form, "View", "Accent-BackColor", 0x333333));
  const int logPage = form.Find("LogTerminal", "")->first;
  const TChatPreview p = FontPreview(form, logPage);
  EXPECT_EQ(p.font, log);
  EXPECT_EQ(p.background, 0x111111);
  EXPECT_EQ(p.handle, 0x222222);
  EXPECT_EQ(p.accentBack, 0x333333);
  EXPECT_FALSE(p.accents.empty());
  ASSERT_FALSE(p.lines.empty());
  EXPECT_EQ(p.lines[0].color, 0xFF00FF) << "the notice line in the log view's notice colour";
  EXPECT_EQ(p.lines.back().color, log.color) << "talk in the font colour";

  // A page of no view shows the main view; the auxiliary view's page its kinds.
  const TChatPreview lists = FontPreview(form, form.Find("User", "")->first);
  EXPECT_EQ(lists.background, 0xFFFFFF);
  ASSERT_TRUE(Set(form, "View", "Page-Color", 0x444444));
  const TChatPreview etc = FontPreview(form, form.Find("EtcTerminal", "")->first);
  EXPECT_TRUE(etc.auxiliary);
  EXPECT_TRUE(std::any_of(etc.lines.begin(), etc.lines.end(),
                          [](const TPreviewLine& l) { return l.color == 0x444444; }));
  form.Cancel();
  EXPECT_EQ(app->Terminal().LogViewer().Color(), 0xC0C0C0);
}

TEST_F(ConfigLookTest, AccentWordsLeaveTheAutomaticEntryAloneAndDropBlankRows) {
  TTerminalForm& t = app->Terminal();
  t.SetOwnHandle("Taro");
  TConfigForm& form = *dialogs->Form("ConfigEffect");
  form.Show();
  const auto at = form.Find("Accent", "AccentStringNum");
  ASSERT_TRUE(at);
  EXPECT_TRUE(std::get<TConfigRows>(form.Value(at->first, at->second)).empty())
      << "the own handle is not a word of the table";
  ASSERT_TRUE(form.SetValue(at->first, at->second, TConfigRows{{"snow"}, {"  "}, {"rain"}}));
  form.Ok();
  EXPECT_EQ(t.AccentStrings(), (std::vector<std::string>{"Taro", "snow", "rain"}));
  EXPECT_EQ(t.TerminalViewer().Accents(), (std::vector<std::string>{"TARO", "SNOW", "RAIN"}));

  ASSERT_TRUE(Set(form, "Accent", "AutoAccent", false));
  form.Ok();
  EXPECT_EQ(t.AccentStrings()[0], "");
  EXPECT_EQ(t.TerminalViewer().Accents(), (std::vector<std::string>{"SNOW", "RAIN"}));
}

TEST_F(ConfigLookTest, SoundRowsNeedAnExistingFileAndKeepTheirViews) {
  const std::string wav = dir.File("home/chime.wav");
  std::ofstream(wav) << "RIFF";
  TConfigForm& form = *dialogs->Form("ConfigEffect");
  form.Show();
  const auto at = form.Find("Accent", "SoundStringNum");
  ASSERT_TRUE(at);
  EXPECT_FALSE(form.SetValue(at->first, at->second,
                             TConfigRows{{"hello", "7", dir.File("home/missing.wav")}}));
  EXPECT_FALSE(form.SetValue(at->first, at->second, TConfigRows{{"hello", "8", ""}}))
      << "masks are 0 to 7";
  ASSERT_TRUE(
      form.SetValue(at->first, at->second, TConfigRows{{"hello", "2", ""}, {"bye", "5", ""}}));
  ui.QueueAnswer(wav);
  EXPECT_TRUE(form.BrowseCell(at->first, at->second, 1, 2));
  form.Ok();
  const std::vector<TSoundEntry>& sounds = app->Terminal().SoundTable();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].mask, 2);
  EXPECT_EQ(sounds[0].file, "");
  EXPECT_EQ(sounds[1].mask, 5);
  EXPECT_EQ(sounds[1].file, wav);
}

// A stored mask with bits the views do not use still shows, as the views it plays for, and the
// table stays editable.
TEST_F(ConfigLookTest, AMaskWithUnusedBitsShowsTheViewsItPlaysFor) {
  app->Terminal().SetSoundTable({TSoundEntry{"hello", "", 15, ""}});
  TConfigForm& form = *dialogs->Form("ConfigEffect");
  form.Show();
  const auto at = form.Find("Accent", "SoundStringNum");
  ASSERT_TRUE(at);
  TConfigRows rows = std::get<TConfigRows>(form.Value(at->first, at->second));
  EXPECT_EQ(rows, (TConfigRows{{"hello", "7", ""}}));
  rows[0][0] = "bye";
  EXPECT_TRUE(form.SetValue(at->first, at->second, rows));
}

TEST_F(ConfigLookTest, DisplaySwitchesLayTheInputWindowOutAgain) {
  TConfigForm& form = *dialogs->Form("ConfigView");
  int layouts = 0;
  TScopedConnection c(app->Input().OnLayoutChange, [&] { ++layouts; });
  ASSERT_TRUE(Set(form, "View", "I-Status", false));
  ASSERT_TRUE(Set(form, "View", "VSpaceMargin", 4));
  EXPECT_FALSE(Set(form, "View", "VSpaceMargin", 40));
  form.Ok();
  EXPECT_FALSE(app->Input().Settings().status);
  EXPECT_EQ(app->Terminal().VSpaceMargin(), 4);
  EXPECT_EQ(app->Terminal().TerminalViewer().VSpace(), 4);
  EXPECT_EQ(layouts, 1);
}

}  // namespace
}  // namespace corvel
