// What the input window announces to its widget and the console, and the text conversions of
// the input box's edge.
#include "InputIntegrationFixture.h"
#include "input/InputBoxText.h"

namespace corvel::test {
namespace {

// Every announcement of the window, its box and its buttons, in order.
class Announcements {
 public:
  explicit Announcements(TInputForm& f)
      : caption_(f.OnCaptionChange, [this, &f] { Add("caption " + f.Caption()); }),
        panel_(f.OnPanelChange,
               [this](TInputPanel p, const std::string& t) { Add(PanelName(p) + (" " + t)); }),
        layout_(f.OnLayoutChange, [this] { Add("layout"); }),
        box_(f.Box().OnChange, [this, &f] { Add("box " + f.Box().Text()); }),
        keys_(f.Keys().OnButtonsChange, [this, &f] {
          Add(std::string("keys ") + f.Keys().BankLetter() + " " + f.Keys().Buttons()[0].caption);
        }) {}
  std::vector<std::string> seen;
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& s : seen)
      if (s.rfind(prefix, 0) == 0) out.push_back(s.substr(prefix.size()));
    return out;
  }

 private:
  void Add(std::string s) { seen.push_back(std::move(s)); }
  TScopedConnection caption_, panel_, layout_, box_, keys_;
};

TEST_F(InputIntegration, ChannelChangesAnnounceTheirPanels) {
  queueRef.queue = queue.get();
  Announcements a(*form);
  Type("/c 12");
  EXPECT_EQ(a.Of("channel "), std::vector<std::string>{"12ch"});
  EXPECT_EQ(a.Of("handle "), std::vector<std::string>{"(12,)"});
  EXPECT_EQ(a.Of("box "), (std::vector<std::string>{"/c 12", ""}));

  // The host's listing row of the user's own ID moves the window to the channel it names.
  a.seen.clear();
  Recv("  3    15S ABC12345 tav");
  EXPECT_EQ(form->CurrentChannel(), 15);
  EXPECT_EQ(a.Of("channel "), std::vector<std::string>{"15ch"});
  EXPECT_EQ(a.Of("scramble "), std::vector<std::string>{Sj("ｽｸﾗﾝﾌﾞﾙ中")});
  EXPECT_EQ(a.Of("handle "), std::vector<std::string>{"(15,tav)"});
  // Nothing that stayed the same is announced again.
  a.seen.clear();
  Recv("  3    15S ABC12345 tav");
  EXPECT_TRUE(a.seen.empty()) << ::testing::PrintToString(a.seen);
}

TEST_F(InputIntegration, PagesAndListingsAnnounceTheButtonsShown) {
  queueRef.queue = queue.get();
  Type("/c 3");
  Announcements a(*form);
  // A page puts its sender into the first page slot, which bank F shows.
  Recv("   JOB    １２           DEF67890");
  ASSERT_EQ(a.Of("keys ").size(), 1u) << ::testing::PrintToString(a.seen);
  EXPECT_EQ(a.Of("keys ")[0], "F " + form->Keys().Buttons()[0].caption);
  EXPECT_EQ(form->Keys().Keys()[0].id, "DEF67890");
  // A talk line fills a handle slot of bank S: the buttons shown do not change...
  a.seen.clear();
  Recv("(3,GHI13579,hana)hello");
  EXPECT_TRUE(a.Of("keys ").empty());
  // ... until Shift shows that bank.
  form->ModifierDown(TModifier::Shift);
  EXPECT_EQ(a.Of("keys "), std::vector<std::string>{"S S 1:hana"});
  // A listing of everybody saves and empties the slots.
  form->ModifierUp({});
  a.seen.clear();
  Type("/u");
  EXPECT_EQ(a.Of("keys "), std::vector<std::string>{"F F 1:"});
}

TEST_F(InputFormTest, CaptionPanelsAndLayoutAreAnnouncedWhenTheyChange) {
  Open();
  Announcements a(*form);
  Type("/rt");
  ASSERT_FALSE(a.Of("caption ").empty());
  EXPECT_TRUE(a.Of("caption ").back().ends_with("(RT)"));
  a.seen.clear();
  form->RefreshCaption();  // the same caption
  EXPECT_TRUE(a.Of("caption ").empty());
  form->BeoffButtonClick();
  form->ToggleAutoOff();
  form->TogglePopup();
  EXPECT_EQ(a.Of("away "), std::vector<std::string>{Sj("離席中")});
  EXPECT_EQ(a.Of("off "), std::vector<std::string>{Sj("自動切断ON")});
  EXPECT_EQ(a.Of("popup "), std::vector<std::string>{"Popup"});
  a.seen.clear();
  form->Settings().color = 0xFF;
  form->SettingsChanged();
  EXPECT_EQ(a.Of("layout"), std::vector<std::string>{""});
}

TEST_F(InputFormTest, PastesAndEditsOverTheBoxLimitAreRefused) {
  Open();
  form->Box().SetText("abc");
  form->PasteText(std::string(1 << 20, 'x'));
  EXPECT_EQ(form->Box().Text(), "abc");
  EXPECT_EQ(w.Of("etc4 "),
            std::vector<std::string>{Sj("☆貼り付ける文字列が長すぎるので貼り付けませんでした")});
  EXPECT_FALSE(form->EditBox(std::string(TInputForm::kMaxBoxBytes + 1, 'y'), 0, 0));
  EXPECT_EQ(form->Box().Text(), "abc");
  // Only the first line of a paste is taken, in place of the selection.
  form->Box().SetSelection(1, 1);
  form->PasteText("XY\r\nsecond");
  EXPECT_EQ(form->Box().Text(), "aXYc");
  // Without the terminal window the notice goes to the memo panel.
  w.terminalVisible = false;
  form->RefuseUnmappable("U+1F600");
  EXPECT_EQ(form->Panels().memo, Sj("☆Shift-JISで表せない文字は入力できません(U+1F600)"));
}

TEST_F(InputFormTest, CtrlCCopiesASelectionAndCentresOtherwise) {
  Open();
  form->Box().SetText("hello");
  form->Box().SetSelection(0, 2);
  form->CopyOrCenter();
  EXPECT_EQ(ui.ClipboardText(), "he");
  EXPECT_TRUE(w.Sent().empty());
  form->Box().SetCaret(5);
  form->CopyOrCenter();
  ASSERT_EQ(w.Sent().size(), 1u);
  EXPECT_TRUE(w.Sent()[0].ends_with(" hello"));
  EXPECT_EQ(form->Box().Text(), "");
}

TEST_F(InputFormTest, MirrorShortcutsMatchInAnyModifierOrder) {
  int runs = 0;
  w.menu = {{"a", "Ctrl+Shift+L", true, 0, [&] { ++runs; }},
            {"b", "Ctrl+Q", false, 0, [&] { runs += 10; }}};
  Open();
  EXPECT_TRUE(form->MirrorShortcut("Shift+Ctrl+L"));
  EXPECT_FALSE(form->MirrorShortcut("Ctrl+L"));
  EXPECT_FALSE(form->MirrorShortcut("Ctrl+Q"));  // disabled
  EXPECT_EQ(runs, 1);
}

TEST_F(InputFormTest, FunctionKeysWithTheButtonRowHiddenGoByTheModifiersHeld) {
  Open();
  form->Settings().button = false;
  form->FunctionKeyDown(1, {false, true, false});  // Ctrl+F2 "/users "
  EXPECT_EQ(form->Box().Text(), "/users ");
  form->Box().Clear();
  form->Settings().button = true;
  form->FunctionKeyDown(1, {false, true, false});  // the bank shown is F: an empty page slot
  EXPECT_EQ(form->Box().Text(), "");
}

// ---- The box's text at the screen's edge

TEST(InputBoxText, PositionsOfBytesAndUtf16Units) {
  struct Case {
    std::string sjis;
    std::vector<std::pair<int, int>> bytesToUnits;  // byte offset, UTF-16 offset
    size_t units;
  };
  const Case cases[] = {
      {"abc", {{0, 0}, {2, 2}, {3, 3}}, 3},
      {Sj("あいa"), {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {5, 3}}, 3},
      {Sj("ｱ漢") + "\\", {{1, 1}, {2, 1}, {3, 2}, {4, 3}}, 3},
      // An invalid pair shows as U+FFFD and the byte after it; a lone lead byte at the end.
      {std::string("\x85\x40", 2) + "x\x81", {{0, 0}, {2, 2}, {3, 3}, {4, 4}}, 4},
  };
  for (const Case& c : cases) {
    const TInputBoxText t(c.sjis);
    EXPECT_EQ(t.Utf16().size(), c.units) << Utf(c.sjis);
    for (auto [b, u] : c.bytesToUnits) {
      EXPECT_EQ(t.ToUtf16(b), u) << Utf(c.sjis) << " byte " << b;
      EXPECT_EQ(t.ToUtf16(t.ToBytes(u)), u) << Utf(c.sjis) << " unit " << u;
    }
  }
  const TInputBoxText t(Sj("日本"));
  EXPECT_EQ(t.ToBytes(1), 2);
  EXPECT_EQ(t.ToBytes(99), 4);
  EXPECT_EQ(t.Utf16(), u"日本");
}

TEST(InputBoxText, TypedTextWithoutACp932FormIsRefused) {
  std::string refused;
  EXPECT_EQ(EncodeTyped(u"日本語abc", &refused), Sj("日本語abc"));
  // The JIS forms of the wave dash and the yen sign have their CP932 bytes.
  EXPECT_EQ(EncodeTyped(u"〜¥", &refused), std::string("\x81\x60\x5c"));
  EXPECT_EQ(EncodeTyped(u"a€b😀€", &refused), std::nullopt);
  EXPECT_EQ(refused, "U+20AC U+1F600");
  EXPECT_EQ(EncodeTyped(std::u16string(1, u'\xD800'), &refused), std::nullopt);
  EXPECT_EQ(refused, "U+D800");
  EXPECT_EQ(EncodeTyped(u"\x01", &refused), std::string("\x01"));
}

}  // namespace
}  // namespace corvel::test
