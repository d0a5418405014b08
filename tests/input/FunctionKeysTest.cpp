#include <gtest/gtest.h>

#include "RecordingFunctionKeyHost.h"
#include "Sjis.h"
#include "input/FunctionKeys.h"

namespace corvel {
namespace {
using test::Sj;
using Calls = std::vector<std::string>;

class FunctionKeys : public ::testing::Test {
 protected:
  // Slot numbers of the default key map: F1.. page slots, Shift+F1.. handle slots.
  static constexpr int kShiftF1 = 12;

  TFunctionData keys;
  test::TRecordingFunctionKeyHost host;
  TFunctionKeys fk{host, keys};
};

TEST_F(FunctionKeys, TheButtonsShowTheBankOfTheHeldModifierInItsKindsColour) {
  TFunctionKeySettings settings;
  settings.stringFunctionColor = 7;
  settings.handleFunctionColor = 8;
  fk.ApplySettings(settings);
  int draws = 0;
  const TScopedConnection drawn(fk.OnButtonsChange, [&] { ++draws; });
  EXPECT_EQ(fk.Buttons()[0].caption, "F 1:");
  EXPECT_EQ(fk.Buttons()[11].caption, "F12:");
  fk.ModifierDown(TModifier::Ctrl, true);
  EXPECT_EQ(fk.BankLetter(), 'C');
  EXPECT_EQ(fk.Buttons()[0], (TButtonFace{"C 1:" + Sj("＞ＡＬＬ"), "", 7}));
  EXPECT_EQ(fk.Buttons()[8].caption, "C 9:/unsc^m");
  fk.ModifierUp({});
  fk.ModifierDown(TModifier::Shift, true);
  EXPECT_EQ(fk.Buttons()[3], (TButtonFace{"S 4:", "", 8}));
  EXPECT_EQ(draws, 3);
}

TEST_F(FunctionKeys, AStringSlotEndingInCaretMIsEnteredAtOnce) {
  host.box.SetText("abc");
  fk.PushFunctionKey(45);  // Alt+F10 "/job^m"
  EXPECT_EQ(host.calls, (Calls{"FocusInputBox", "Enter abc/job"}));

  host.calls.clear();
  host.box.Clear();
  fk.PushFunctionKey(25);  // Ctrl+F2 "/users "
  EXPECT_EQ(host.box.Text(), "/users ");
  EXPECT_EQ(host.calls, (Calls{"FocusInputBox"}));

  host.calls.clear();
  keys.Assign(47, TSlotType::String, "x^M  ");  // trailing blanks are trimmed first
  host.target = TTextTarget::RePage;
  fk.PushFunctionKey(47);
  keys.Assign(46, TSlotType::String, "^m");  // too short to be entered
  host.target = TTextTarget::MultiPage;
  fk.PushFunctionKey(46);
  EXPECT_EQ(host.calls, (Calls{"RePage x +enter", "MultiPage ^m"}));
}

TEST_F(FunctionKeys, AHandleKeyTogglesTheCallOutInTheInputBox) {
  fk.SetHandleToF(Sj("ねこ"), "ABC12345", false);
  host.box.SetText(Sj("やあ"));
  fk.ModifierDown(TModifier::Shift, true);
  fk.FunctionKeyPush(0);
  EXPECT_EQ(host.box.Text(), Sj("やあ＞ねこさん"));
  EXPECT_EQ(host.box.Caret(), static_cast<int>(host.box.Text().size()));
  fk.FunctionKeyPush(0);
  EXPECT_EQ(host.box.Text(), Sj("やあねこ"));
  fk.FunctionKeyPush(0);
  EXPECT_EQ(host.box.Text(), Sj("やあ＞ねこさん"));
  EXPECT_EQ(host.Calls("PickStack").size(), 6u);
  EXPECT_EQ(host.Calls("SelectPick"), Calls(3, "SelectPick ABC12345"));

  host.calls.clear();
  host.target = TTextTarget::MultiPage;
  fk.PushFunctionKey(kShiftF1);
  EXPECT_EQ(host.Calls("MultiPage"), (Calls{"MultiPage " + Sj("＞ねこさん")}));
}

TEST_F(FunctionKeys, InSendAtOnceModeTheCallOutGoesOutWithTheText) {
  TFunctionKeySettings settings;
  settings.handleFuncMode = true;
  fk.ApplySettings(settings);
  fk.CallOut().SetIgnoredSuffixes({Sj("君")});
  host.box.SetText(Sj("よっ"));
  fk.FootHandle("ABC12345", Sj("田中君"));
  const std::string line = Sj("よっ＞田中君");
  EXPECT_EQ(host.calls,
            (Calls{"AddInputHistory " + line, "AddHistory " + line, "PickStack ABC12345"}));
  EXPECT_EQ(host.box.Text(), "");
}

TEST_F(FunctionKeys, HandlesSeenInTheChatFillFreeSlotsAndAskWhoOnce) {
  for (int i = 1; i <= 13; ++i) fk.SetHandleToF("h" + std::to_string(i), "", true);
  EXPECT_EQ(keys[kShiftF1].caption, "S 1:h1");
  EXPECT_EQ(keys[kShiftF1 + 11].value, "h12");
  fk.SetHandleToF("h13", "", true);
  fk.SetHandleToF("h1", "ABC12345", true);  // already in a slot and in the list
  EXPECT_EQ(host.Calls("SendLine").size(), 13u);
  EXPECT_EQ(host.Calls("SendLine").back(), "SendLine /who h13");
  EXPECT_EQ(fk.HandleSlotHandles().size(), 13u);
  for (int slot : fk.HandleSlotOrder()) EXPECT_NE(keys[slot].value, "h13");

  host.calls.clear();
  fk.SetHandleToF("me", "XYZ00001", true);  // the user's own handle
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(FunctionKeys, AHandleFromAListIsMatchedByItsID) {
  TFunctionKeySettings settings;
  settings.noViewWho = true;
  fk.ApplySettings(settings);
  fk.SetHandleToF("old", "ABC12345", true);
  EXPECT_EQ(host.calls, (Calls{"SendLine /who ABC12345", "WhoReplyWindow 5"}));
  fk.SetHandleToF("new", "ABC12345", false);
  EXPECT_EQ(keys[kShiftF1].value, "new");
  EXPECT_EQ(keys[kShiftF1 + 1].value, "");
  // From the chat the ID is not used for matching: the handle takes a slot of its own.
  fk.SetHandleToF("other", "ABC12345", true);
  EXPECT_EQ(keys[kShiftF1 + 1].value, "other");
  EXPECT_EQ(host.Calls("SendLine").size(), 1u);
}

TEST_F(FunctionKeys, AWhoAnswerRenamesTheUsersSlotAndEmptiesItsOthers) {
  fk.SetHandleToF("old", "ABC12345", true);
  fk.SetHandleToF("new", "", true);
  host.calls.clear();
  fk.RetrieveHandle(5, "new", "ABC12345");
  EXPECT_EQ(keys[kShiftF1].caption, "S 1:new");
  EXPECT_EQ(keys[kShiftF1].id, "ABC12345");
  EXPECT_EQ(keys[kShiftF1 + 1].caption, "S 2:");
  EXPECT_EQ(host.calls,
            (Calls{"Etc4 " + Sj("☆ハンドル変更 \"old\" ⇔ \"new\""), "CommonList ABC12345"}));
  EXPECT_EQ(fk.HandleSlotHandles(), (Calls{"new", "new"}));

  host.calls.clear();
  host.terminalShown = false;
  fk.RetrieveHandle(5, "newer", "ABC12345");
  EXPECT_EQ(host.calls.front(), "Memo " + Sj("☆ハンドル変更 \"new\" ⇔ \"newer\""));
  host.calls.clear();
  fk.RetrieveHandle(6, "x", "ABC12345");  // not the current channel
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(keys[kShiftF1].value, "newer");
}

TEST_F(FunctionKeys, APageSlotFollowsItsUsersJobNumber) {
  EXPECT_TRUE(fk.RetrievePage(2, "ABC12345", "12", Sj("ねこ")));
  EXPECT_EQ(keys[0].caption, "F 1:" + Sj("ねこ"));
  EXPECT_EQ(keys[0].hint, "Job = 12");
  EXPECT_TRUE(fk.RetrievePage(1, "ABC12345", "15", Sj("ねこ")));
  EXPECT_EQ(host.calls, (Calls{"Etc4 " + Sj("☆ＪＯＢ番号変更(ねこ) 12 ⇒ 15")}));
  EXPECT_EQ(keys[0].value, "15");
  EXPECT_EQ(keys[0].hint, "Job = 15");
  EXPECT_FALSE(fk.RetrievePage(1, "XYZ00001", "3", "b"));  // only mode 2 adds
  EXPECT_TRUE(fk.RetrievePage(2, "XYZ00001", "3", "b"));
  EXPECT_EQ(keys[1].id, "XYZ00001");
  EXPECT_EQ(fk.Buttons()[1], (TButtonFace{"F 2:b", "Job = 3", 255}));

  host.calls.clear();
  fk.PushFunctionKey(0);
  fk.PushFunctionKey(2);  // empty
  EXPECT_EQ(host.calls, (Calls{"SendPage /page |15|0|ABC12345", "SelectPick ABC12345"}));
}

TEST_F(FunctionKeys, WithoutJobNumbersAPageSlotGoesByID) {
  struct {
    int mode;
    bool usePageforRT;
    std::string job;
    std::string value, hint;
  } cases[] = {
      {0, true, "999", "999", "Job = 999"}, {0, true, "1000", "", "ID = ABC12345"},
      {0, true, "0", "", "ID = ABC12345"},  {0, true, "1a", "", "ID = ABC12345"},
      {1, true, "12", "12", "Job = 12"},    {1, false, "12", "", "ID = ABC12345"},
      {2, true, "12", "", "ID = ABC12345"},
  };
  for (const auto& c : cases) {
    host.chatMode = c.mode;
    TFunctionKeySettings settings;
    settings.usePageforRT = c.usePageforRT;
    fk.ApplySettings(settings);
    fk.SetPageNum(3, "ABC12345", true, "h", c.job);
    EXPECT_EQ(keys[3].value, c.value) << c.mode << " " << c.job;
    EXPECT_EQ(keys[3].hint, c.hint) << c.mode << " " << c.job;
  }
  host.calls.clear();
  fk.PushFunctionKey(3);
  EXPECT_EQ(host.calls.front(), "SendPage /send |ABC12345|0|ABC12345");
  EXPECT_EQ(fk.Buttons()[3].color, TFunctionKeySettings{}.sendFunctionColor);
}

TEST_F(FunctionKeys, MenuShortcutsUseTheirOwnBankUnlessInToggleMode) {
  keys.Assign(1, TSlotType::String, "F2");
  keys.Assign(13, TSlotType::String, "S2");
  keys.Assign(25, TSlotType::String, "C2");
  fk.MakeFuncRef();
  fk.PushFunctionKey(25);
  EXPECT_EQ(host.box.Text(), "C2");
  TFunctionKeySettings settings;
  settings.toggleMode = true;
  fk.ApplySettings(settings);
  host.box.Clear();
  fk.ModifierDown(TModifier::Ctrl, true);  // to bank S
  fk.PushFunctionKey(25);
  EXPECT_EQ(host.box.Text(), "S2");
  EXPECT_EQ(fk.BankLetter(), 'S');
}

TEST_F(FunctionKeys, AUsersListingGivesBackOnlyTheSlotsOfTheUsersListed) {
  fk.RetrievePage(2, "AAA00001", "11", "p1");
  fk.RetrievePage(2, "AAA00002", "12", "p2");
  fk.SetHandleToF("h1", "AAA00001", false);
  fk.SetHandleToF("h2", "AAA00002", false);
  fk.PushSFunction(true);
  EXPECT_EQ(keys[0].caption, "F 1:");
  EXPECT_EQ(keys[kShiftF1].value, "");
  EXPECT_EQ(fk.Buttons()[0].caption, "F 1:");

  fk.RetrievePage(2, "AAA00003", "13", "p3");  // a newcomer takes F1 meanwhile
  fk.PopSFunction("AAA00001", true, true);
  fk.PopSFunction("AAA00009", true, true);
  EXPECT_EQ(keys[0].id, "AAA00003");
  EXPECT_EQ(keys[1].caption, "F 2:p1");  // the first free page slot
  EXPECT_EQ(keys[1].value, "11");
  EXPECT_EQ(keys[kShiftF1].value, "h1");
  EXPECT_EQ(keys[kShiftF1].id, "AAA00001");
  // AAA00002 was not listed: its slots stay empty.
  for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_NE(keys[slot].id, "AAA00002");
  // Once given back, a slot is not given back again.
  fk.PopSFunction("AAA00001", false, true);
  EXPECT_EQ(keys[kShiftF1 + 1].value, "");

  fk.PushSFunction(false);  // page slots stay
  EXPECT_EQ(keys[1].id, "AAA00001");
  EXPECT_EQ(fk.SlotBackup()[1].id, "");
}

TEST_F(FunctionKeys, LeavingTheChatEmptiesHandleSlotsAndInCBPageSlots) {
  for (int mode : {0, 1}) {
    host.chatMode = mode;
    fk.SetPageNum(0, "ABC12345", true, "p", "12");
    fk.SetHandleToF("h", "ABC12345", false);
    fk.EmptyOnExit();
    EXPECT_EQ(keys[kShiftF1].caption, "S 1:");
    EXPECT_EQ(keys[0].value, "");
    EXPECT_EQ(keys[0].id, mode == 0 ? "" : "ABC12345");
    EXPECT_EQ(keys[0].hint, mode == 0 ? "" : "ID = ABC12345");
  }
}

TEST_F(FunctionKeys, SlotsAreEmptiedByIDByKeyAndByChannelChange) {
  fk.SetHandleToF("a", "AAA00001", true);
  fk.SetHandleToF("b", "AAA00002", true);
  fk.SetHandleToF("c", "AAA00001", false);  // renames "a"
  fk.DeleteHandleFromF("AAA00001");
  EXPECT_EQ(keys[kShiftF1].value, "");
  EXPECT_EQ(fk.HandleSlotIDs(), (Calls{"AAA00002"}));
  fk.DeleteHandleFromF("");  // names no user
  EXPECT_EQ(keys[kShiftF1 + 1].value, "b");

  fk.ModifierDown(TModifier::Shift, true);
  fk.DeleteButtonValue(1);
  EXPECT_EQ(keys[kShiftF1 + 1], (TFunctionSlot{TSlotType::Handle, "", "S 2:", "", ""}));
  fk.SetHandleToF("d", "", true);
  fk.ClearHandledata();
  EXPECT_EQ(keys[kShiftF1].value, "");
  EXPECT_TRUE(fk.HandleSlotHandles().empty());
  EXPECT_EQ(keys[24].value, Sj("＞ＡＬＬ"));  // string slots are kept
}

TEST_F(FunctionKeys, RemovingTheCallOutLeavesTheTextBeforeIt) {
  host.box.SetText(Sj("はい＞ねこさん"));
  fk.RemoveHandle();
  EXPECT_EQ(host.box.Text(), Sj("はい"));
  fk.RemoveHandle();
  EXPECT_EQ(host.box.Text(), "");
}

}  // namespace
}  // namespace corvel
