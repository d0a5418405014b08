#include "InputFormFixture.h"

namespace corvel::test {
namespace {

TEST_F(InputFormTest, ClearSwitchAnsweredYesStartsFromTheDefaults) {
  reg.WriteRegInteger("Window", "I-Left", 50);
  reg.WriteRegInteger("Window", "I-Width", 300);
  w.onFirstRun = [&] { SeedFirstRun(reg, dir.Path()); };
  ui.QueueAnswer("Yes");
  Open(nullptr, true);
  ASSERT_FALSE(ui.BoxTexts().empty());
  EXPECT_EQ(ui.BoxTexts()[0], Sj("保存されている設定をすべて\rクリアしてもよろしいでしょうか？"));
  EXPECT_EQ(form->Settings().left, 0);
  EXPECT_EQ(form->Settings().top, 388);
  EXPECT_EQ(form->Settings().width, 640);
}

TEST_F(InputFormTest, ClearSwitchAnsweredNoKeepsTheSettings) {
  reg.WriteRegInteger("Window", "I-Left", 50);
  ui.QueueAnswer("No");
  Open(nullptr, true);
  EXPECT_EQ(form->Settings().left, 50);
}

TEST_F(InputFormTest, FirstRunIsShownWithoutAForum) {
  hive.DeleteKey(THiveRoot::CurrentUser, "Software\\tav\\Corvel");
  bool shown = false;
  w.onFirstRun = [&] {
    shown = true;
    SeedFirstRun(reg, "elsewhere");
  };
  Open();
  EXPECT_TRUE(shown);
  EXPECT_EQ(reg.ReadRegString("Directory", "OnExecuting", ""), dir.Path());
  EXPECT_EQ(forums.forums.GetCount(), 1);
}

// A configured program moved to another folder: no first-run window, but the folder is noted.
TEST_F(InputFormTest, TheProgramFolderIsNotedWhenNoFirstRunIsDue) {
  SeedFirstRun(reg, "/where/it/was");
  bool shown = false;
  w.onFirstRun = [&] { shown = true; };
  Open();
  EXPECT_FALSE(shown);
  EXPECT_EQ(reg.ReadRegString("Directory", "OnExecuting", ""), dir.Path());
}

TEST_F(InputFormTest, SettingsSurviveARunAndBadValuesGiveDefaults) {
  reg.WriteRegString("Etc", "TerminalColumn", "x");
  Open();
  EXPECT_EQ(form->Settings().terminalColumn, 79);
  form->Settings().terminalColumn = 72;
  form->Settings().periodic[0] = {"/status", 15, true};
  form.reset();
  EXPECT_EQ(reg.ReadRegInteger("Etc", "TerminalColumn", 0), 72);
  Open();
  EXPECT_EQ(form->Settings().periodic[0].command, "/status");
  EXPECT_EQ(form->Settings().periodic[0].interval, 15);
  EXPECT_EQ(form->Settings().periodic[8].command, "/users");
}

TEST_F(InputFormTest, CloseAsksOnlyInAChannel) {
  Open();
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_TRUE(ui.Records().empty());
  form.reset();
  Open();
  form->State().CurrentChannel = 3;
  ui.QueueAnswer("Cancel");
  EXPECT_FALSE(form->FormCloseQuery());
  EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{Sj("終了してもよろしいですか？")});
  w.engineIndex = 0;
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_EQ(ui.BoxTexts().back(), Sj("エムタームのマクロが終了していることを確認してください。"));
  EXPECT_EQ(w.Of("receive ").back(), "off");
  EXPECT_EQ(w.Of("programClosing").size(), 1u);
}

TEST_F(InputFormTest, DestructionRewritesTheListSectionsWhole) {
  reg.WriteRegString("KeyMap\\Old", "F1-Type", "1");
  reg.WriteRegString("Accent", "Stale", "x");
  Open();
  form->FormCloseQuery();
  // The other windows' sections go at once; the input window's own stay until rewritten.
  EXPECT_EQ(reg.ReadRegString("Accent", "Stale", "none"), "none");
  EXPECT_EQ(reg.ReadRegString("Forum", "ForumCount", "none"), "1");
  form.reset();
  EXPECT_EQ(reg.ReadRegString("Forum", "ForumCount", "none"), "1");
  EXPECT_EQ(reg.ReadRegString("KeyMap\\Old", "F1-Type", "none"), "none");
}

TEST_F(InputFormTest, LateStartUpWiresTheReceivePath) {
  Open(nullptr, false, false);
  forums.dataSets.SetDefaultHandle("tav");
  bool received = false;
  form->FormActivate([&](const std::string&) { received = true; });
  ASSERT_TRUE(w.receive);
  w.receive("x");
  EXPECT_TRUE(received);
  EXPECT_EQ(form->State().OwnHandle, "tav");
  EXPECT_EQ(form->Panels().handle, "(0,tav)");
  EXPECT_EQ(w.Of("ownHandle "), std::vector<std::string>{"tav"});
  EXPECT_EQ(w.Of("interval "), std::vector<std::string>{"50"});
  EXPECT_EQ(w.Of("navigation").size(), 1u);
  // A second activation does not start again.
  form->FormActivate({});
  EXPECT_EQ(w.Of("navigation").size(), 1u);
}

TEST_F(InputFormTest, HistoryHoldsAtMost101Lines) {
  Open();
  form->State().CurrentChannel = 3;
  for (int i = 0; i < 120; ++i) Type("line" + std::to_string(i));
  EXPECT_EQ(form->History().Lines().size(), 101u);
  std::string last;
  int steps = 0;
  while (form->FormKeyDown(TInputForm::kUp, false, false) && steps < 200) {
    if (form->Box().Text() == last) break;
    last = form->Box().Text();
    ++steps;
  }
  EXPECT_EQ(steps, 101);
  EXPECT_EQ(last, "line19");
  // Down walks forward again and empties the box past the end.
  form->FormKeyDown(TInputForm::kDown, false, false);
  EXPECT_EQ(form->Box().Text(), "line20");
}

TEST_F(InputFormTest, HistorySearchMatchesNormalisedText) {
  Open();
  form->State().CurrentChannel = 3;
  for (const std::string& line :
       {std::string("ABC one"), std::string("other"), Sj("ａｂ全角"), std::string("tail")})
    Type(line);
  form->Box().SetText("ab");
  form->InputBoxChange();
  form->RefreshCaption();
  EXPECT_EQ(form->Caption().find(Sj("検索")), std::string::npos);  // typing alone is no search
  form->FormKeyDown(TInputForm::kUp, false, false);
  EXPECT_EQ(form->Box().Text(), Sj("ａｂ全角"));
  EXPECT_NE(form->Caption().find(Sj(" [検索=ab]")), std::string::npos);
  form->FormKeyDown(TInputForm::kUp, false, false);
  EXPECT_EQ(form->Box().Text(), "ABC one");
  form->FormKeyDown(TInputForm::kUp, false, false);
  EXPECT_EQ(form->Box().Text(), "ABC one");  // no earlier match
  // Entering a line ends the search.
  form->Box().SetText("xyz");
  form->InputBoxChange();
  form->InputBoxKeyPress();
  form->FormKeyDown(TInputForm::kUp, false, false);
  EXPECT_EQ(form->Box().Text(), "xyz");
}

TEST_F(InputFormTest, CopyModeWalksTheViewsAndSkipsAHiddenMonitor) {
  Open();
  w.viewLines[cvEtc] = {"etc one", "etc two"};
  w.viewLines[cvMain] = {"main one"};
  form->FormKeyDown(TInputForm::kUp, true, false);
  EXPECT_EQ(form->CopyMode(), 1);
  EXPECT_NE(form->Caption().find("  " + std::string(11 - 4, ' ') + "view1"), std::string::npos);
  form->FormKeyDown(TInputForm::kUp, false, false);
  EXPECT_EQ(form->Box().Text(), "etc two");
  form->FormKeyDown(TInputForm::kUp, false, false);
  EXPECT_EQ(form->Box().Text(), "etc one");
  form->FormKeyDown(TInputForm::kUp, true, false);
  form->FormKeyDown(TInputForm::kUp, false, false);
  EXPECT_EQ(form->Box().Text(), "main one");
  form->FormKeyDown(TInputForm::kUp, true, false);  // log view
  form->FormKeyDown(TInputForm::kUp, true, false);  // monitor hidden: back to the history
  EXPECT_EQ(form->CopyMode(), 0);
  form->FormKeyDown(TInputForm::kDown, true, false);  // backwards skips the monitor too
  EXPECT_EQ(form->CopyMode(), 3);
}

TEST_F(InputFormTest, ViewScrollingKeys) {
  Open();
  w.logOpen = false;
  form->FormKeyDown(TInputForm::kPageUp, false, false);
  EXPECT_EQ(w.calls, std::vector<std::string>{"openLogViewer"});
  w.calls.clear();
  w.logOpen = true;
  w.scrollAtEnd = true;
  form->FormKeyDown(TInputForm::kPageDown, false, false);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"scroll 3 1", "openLogViewer"}));
  w.calls.clear();
  form->FormKeyDown(TInputForm::kHome, true, false);
  EXPECT_EQ(w.calls,
            (std::vector<std::string>{"autoScrollEtc 0", "scroll 1 2", "autoScrollEtc 1"}));
  w.calls.clear();
  form->FormKeyDown(TInputForm::kPageUp, false, true);  // no monitored channel
  EXPECT_TRUE(w.calls.empty());
  form->Settings().useHomeEnd = false;
  EXPECT_FALSE(form->FormKeyDown(TInputForm::kEnd, false, false));
  form->FormKeyDown(TInputForm::kCtrlG, false, true);
  EXPECT_EQ(form->Box().Text(), "\x07");
}

TEST_F(InputFormTest, HandleChangeByPrompt) {
  Open();
  ui.QueueAnswer("  newname ");
  form->ChangeHandleByPrompt();
  EXPECT_EQ(form->State().OwnHandle, "newname");
  ui.QueueAnswer("   ");
  form->ChangeHandleByPrompt();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/handle newname"});
}

TEST_F(InputFormTest, HandlePanelShowsTheTalkLineForm) {
  Open();
  form->State().CurrentChannel = 3;
  form->Command_HA("tav");
  EXPECT_EQ(form->Panels().handle, "(3,tav)");
  w.idMode = true;
  form->TalkCommand();
  form->RebuildTalkFormat();
  EXPECT_EQ(form->Panels().handle, "(TALK,ABC12345,tav)");
}

}  // namespace
}  // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(InputFormTest, ShortTextWindowInsertsAndHandsTheListBack) {
  reg.WriteRegInteger("View", "FaceMarkColor", 255);
  Open();
  form->FaceMarks().items = {"(^^)", "m(_ _)m"};
  TFaceMarkForm* marks = form->OpenFaceMarkForm();
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->Color, 255);
  EXPECT_EQ(form->OpenFaceMarkForm(), marks);  // one window at a time
  form->Box().SetText("hello world");
  form->Box().SetSelection(6, 5);
  marks->SetItemIndex(1);
  EXPECT_TRUE(marks->ListKeyPress('@'));
  EXPECT_EQ(form->Box().Text(), "hello m(_ _)m");
  EXPECT_NE(form->FaceMarkForm(), nullptr);  // freed after its own call has returned
  loop.ProcessPending();
  EXPECT_EQ(form->FaceMarkForm(), nullptr);
  form.reset();
  EXPECT_EQ(reg.ReadRegString("FaceMark", "Text1", ""), "m(_ _)m");
  EXPECT_EQ(reg.ReadRegString("FaceMark", "ItemIndex", ""), "1");
}

}  // namespace
}  // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(InputFormTest, MirrorMenuRunsTheMainWindowsShortcuts) {
  int opened = 0;
  w.menu = {{"log", "Ctrl+L", true, 1, [&] { ++opened; }},
            {"off", "Ctrl+O", false, 2, [&] { opened += 10; }}};
  Open();
  ASSERT_EQ(form->MirrorMenu().size(), 2u);
  EXPECT_TRUE(form->MirrorShortcut("Ctrl+L"));
  EXPECT_FALSE(form->MirrorShortcut("Ctrl+O"));  // disabled
  EXPECT_FALSE(form->MirrorShortcut("Ctrl+Q"));
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(InputFormTest, ForumChangeTakesItsKeyMapAndCallOutFrame) {
  Open();
  forums.keyMaps.Add("Other");
  forums.keyMaps.Find("Other")->Assign(12, TSlotType::Handle, "");
  forums.forums.SetKeyMapName("Other");
  forums.dataSets.SetHHeader(">>");
  forums.dataSets.SetHFooter("!");
  form->ForumChanged();
  form->SetHandleToF("hana", "ABC12345", false);
  EXPECT_EQ((*forums.keyMaps.Find("Other"))[12].value, "hana");
  form->Keys().PushFunctionKey(12);
  EXPECT_EQ(form->Box().Text(), ">>hana!");
}

}  // namespace
}  // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(InputFormTest, EditedSettingsReachTheReceiveSideAndTheKeys) {
  Open();
  form->Settings().noPageMessage = "blocked";
  form->Settings().keys.toggleMode = true;
  form->Settings().autoPageMessage = "away";
  form->SettingsChanged();
  EXPECT_EQ(form->State().NoPageMessage, "blocked");
  EXPECT_EQ(form->State().AutoPageMessages, std::vector<std::string>{"away"});
  form->ModifierDown(TModifier::Ctrl);  // toggle mode: Ctrl steps to bank S
  EXPECT_EQ(form->Keys().BankLetter(), 'S');
}

}  // namespace
}  // namespace corvel::test
