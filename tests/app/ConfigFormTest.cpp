// A settings window's model: it edits a copy, hands only what changed to the windows on OK, and
// refuses values its fields cannot take.
#include <gtest/gtest.h>

#include "app/ConfigForm.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

struct Owner {
  bool flag = false;
  int number = 5;
  int choice = 0;
  std::string text = "abc";
  std::string folder;
  int color = 0x00FF00;
  TFontSpec font;
  TConfigRows rows = {{"one", "1"}};
};

class ConfigFormTest : public ::testing::Test {
 protected:
  ConfigFormTest() {
    TConfigPage first{"first", {}};
    first.fields.push_back(BoolField("S", "Flag", "flag", owner.flag, false));
    first.fields.push_back(IntField("S", "Number", "number", owner.number, 5, 1, 9));
    first.fields.push_back(ChoiceField("S", "Choice", "choice", owner.choice, 0, {"a", "b"}));
    TConfigField text = TextField("S", "Text", "text", owner.text, "abc");
    text.valid = [](const TConfigValue& v) {
      return std::get<std::string>(v).find('/') == std::string::npos;
    };
    first.fields.push_back(std::move(text));
    TConfigPage second{"second", {}};
    second.fields.push_back(
        TextField("S", "Folder", "folder", owner.folder, "", TConfigKind::Folder));
    second.fields.push_back(ColorField("S", "Color", "color", owner.color, 0x00FF00));
    second.fields.push_back(FontField("F", "font", owner.font, TFontSpec{}));
    TConfigField table = MakeField("S", "Count", "rows", TConfigKind::Table, TConfigRows{});
    table.columns = {{"word", "Word%d", TConfigKind::Text, {}},
                     {"mask", "Mask%d", TConfigKind::Integer, {}}};
    table.get = [this] { return TConfigValue(owner.rows); };
    table.set = [this](const TConfigValue& v) { owner.rows = std::get<TConfigRows>(v); };
    second.fields.push_back(std::move(table));
    form = std::make_unique<TConfigForm>(
        "caption", std::vector<TConfigPage>{std::move(first), std::move(second)}, ui,
        [this] { ++applied; });
    changes = TScopedConnection(form->OnChanged, [this] { ++changed; });
  }

  Owner owner;
  TScriptedUiServices ui;
  std::unique_ptr<TConfigForm> form;
  int applied = 0, changed = 0;
  TScopedConnection changes;
};

TEST_F(ConfigFormTest, OkHandsOverOnlyTheEditedValuesAndCancelNone) {
  owner.number = 7;
  form->Show();
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(std::get<int>(form->Value(0, 1)), 7);  // as the window holds it, not the default
  ASSERT_TRUE(form->SetValue(0, 0, true));
  EXPECT_TRUE(form->Modified());
  owner.number = 8;  // changed behind the window's back: not edited, so not handed back
  form->Ok();
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(owner.flag);
  EXPECT_EQ(owner.number, 8);
  EXPECT_EQ(applied, 1);

  form->Show();
  ASSERT_TRUE(form->SetValue(0, 3, std::string("xyz")));
  form->Cancel();
  EXPECT_EQ(owner.text, "abc");
  form->Show();
  EXPECT_EQ(std::get<std::string>(form->Value(0, 3)), "abc");
  form->Ok();  // nothing changed: nothing to apply
  EXPECT_EQ(applied, 1);
}

TEST_F(ConfigFormTest, ValuesTheFieldsCannotTakeAreRefused) {
  form->Show();
  const int before = changed;
  struct Case {
    int page, field;
    TConfigValue value;
  } cases[] = {
      {0, 0, 1},                        // a number for a check box
      {0, 1, 10},                       // above the maximum
      {0, 1, 0},                        // below the minimum
      {0, 2, 2},                        // not a choice offered
      {0, 3, std::string("a/b")},       // the field's own check
      {1, 1, 0x1000000},                // not a colour
      {1, 3, TConfigRows{{"one"}}},     // a row of the wrong width
      {1, 3, TConfigRows{{"x", "y"}}},  // not a number in a number column
  };
  for (const Case& c : cases) {
    const TConfigValue kept = form->Value(c.page, c.field);
    EXPECT_FALSE(form->SetValue(c.page, c.field, c.value)) << c.page << "/" << c.field;
    EXPECT_EQ(form->Value(c.page, c.field), kept);
  }
  EXPECT_EQ(changed, before);
  EXPECT_TRUE(form->SetValue(1, 1, static_cast<int>(0x80000005u)));  // a system colour
  EXPECT_TRUE(form->SetValue(1, 3, TConfigRows{{"two", "-3"}, {"", "0"}}));
}

TEST_F(ConfigFormTest, RestoreDefaultsResetsThePageShownOnly) {
  owner.number = 9;
  owner.color = 0x123456;
  form->Show();
  form->SetValue(0, 0, true);
  form->RestoreDefaults(0);
  EXPECT_EQ(std::get<bool>(form->Value(0, 0)), false);
  EXPECT_EQ(std::get<int>(form->Value(0, 1)), 5);
  EXPECT_EQ(std::get<int>(form->Value(1, 1)), 0x123456);
  form->Ok();
  EXPECT_EQ(owner.number, 5);
  EXPECT_EQ(owner.color, 0x123456);
}

TEST_F(ConfigFormTest, BrowseTakesTheDialogsChoiceAndACancelLeavesTheValue) {
  form->Show();
  ui.QueueAnswer("/home/user/logs");
  EXPECT_TRUE(form->Browse(1, 0));
  EXPECT_EQ(std::get<std::string>(form->Value(1, 0)), "/home/user/logs");
  ui.QueueAnswer(std::nullopt);
  EXPECT_FALSE(form->Browse(1, 0));
  EXPECT_EQ(std::get<std::string>(form->Value(1, 0)), "/home/user/logs");

  ui.QueueAnswer("0x0000FF");
  EXPECT_TRUE(form->Browse(1, 1));
  EXPECT_EQ(std::get<int>(form->Value(1, 1)), 0x0000FF);

  TFontChoice bigger{TFontSpec{}.name, 12, true, false, 0x0000FF};
  ui.QueueAnswer(FontChoiceText(bigger));
  EXPECT_TRUE(form->Browse(1, 2));
  const TFontSpec& font = std::get<TFontSpec>(form->Value(1, 2));
  EXPECT_EQ(font.size, 12);
  EXPECT_EQ(font.height, -16);  // 12 points at 96 dots per inch
  EXPECT_TRUE(font.bold);
  form->Ok();
  EXPECT_EQ(owner.font, font);
  EXPECT_EQ(owner.folder, "/home/user/logs");
}

// A table's file cell takes the file dialog's choice; no other cell, no row that is not there.
TEST_F(ConfigFormTest, BrowseCellFillsAFileCellOfTheRowAsked) {
  TConfigField sounds = MakeField("S", "Num", "sounds", TConfigKind::Table,
                                  TConfigRows{{"a", "/snd/a.wav"}, {"b", ""}});
  sounds.columns = {{"text", "Text%d", TConfigKind::Text, {}},
                    {"file", "File%d", TConfigKind::File, {}}};
  sounds.filter = "*.wav";
  TConfigForm table("t", {TConfigPage{"p", {sounds}}}, ui);
  table.Show();
  EXPECT_FALSE(table.BrowseCell(0, 0, 0, 0)) << "a text cell";
  EXPECT_FALSE(table.BrowseCell(0, 0, 2, 1)) << "no third row";
  ui.QueueAnswer(std::nullopt);
  EXPECT_FALSE(table.BrowseCell(0, 0, 0, 1));
  ui.QueueAnswer("/snd/b.wav");
  EXPECT_TRUE(table.BrowseCell(0, 0, 1, 1));
  EXPECT_EQ(std::get<TConfigRows>(table.Value(0, 0)),
            (TConfigRows{{"a", "/snd/a.wav"}, {"b", "/snd/b.wav"}}));
}

// Named rows: choices by text that follow another table, kinds numbered from 1, value names in a
// sub-key named by the row, a refusal shown with its reason, rows added under a prompted name.
TEST(ConfigFormTables, NamedRowsFollowTheirChoicesAndRefusalsAreShown) {
  TScriptedUiServices ui;
  TConfigRows names = {{"A"}}, uses = {{"x", "A", "1"}};
  TConfigField sets = MakeField("Set", "Count", "sets", TConfigKind::Table, TConfigRows{});
  sets.columns = {{"name", "Name%d"}};
  sets.firstRow = 0;
  sets.namedRows = true;
  sets.get = [&] { return TConfigValue(names); };
  sets.refusal = [](const TConfigForm&, const TConfigValue&, const TConfigValue& next) {
    return std::get<TConfigRows>(next).empty() ? std::string("keep one") : std::string();
  };
  TConfigField users = MakeField("Use", "Count", "uses", TConfigKind::Table, TConfigRows{});
  users.columns = {{"name", "%s\\Name"},
                   {"set", "%s\\Set", TConfigKind::Choice},
                   {"kind", "%s\\Kind", TConfigKind::Choice, {"one", "two"}}};
  users.columns[1].byName = true;
  users.columns[1].choicesFrom = [](const TConfigForm& form) {
    std::vector<std::string> out;
    for (const auto& row : std::get<TConfigRows>(*form.ValueOf("Set", "Count")))
      out.push_back(row[0]);
    return out;
  };
  users.columns[2].firstChoice = 1;
  users.get = [&] { return TConfigValue(uses); };
  TConfigForm form("c", {TConfigPage{"p", {sets, users}}}, ui);
  form.Show();

  EXPECT_EQ(ConfigCellName(form.Field(0, 0), form.Field(0, 0).columns[0], 2, {"B"}), "Name2");
  EXPECT_EQ(ConfigCellName(form.Field(0, 1), form.Field(0, 1).columns[1], 0, {"x"}), "x\\Set");
  EXPECT_FALSE(form.SetValue(0, 1, TConfigRows{{"x", "B", "1"}})) << "B is no set yet";
  EXPECT_FALSE(form.SetValue(0, 1, TConfigRows{{"x", "A", "0"}})) << "kinds count from 1";
  EXPECT_TRUE(form.SetValue(0, 1, TConfigRows{{"x", "A", "2"}}));

  ui.QueueAnswer(std::nullopt);
  EXPECT_FALSE(form.AddRow(0, 0)) << "the prompt cancelled";
  ui.QueueAnswer("B");
  ASSERT_TRUE(form.AddRow(0, 0));
  EXPECT_EQ(form.Field(0, 1).columns[1].choices, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(form.SetValue(0, 1, TConfigRows{{"x", "B", "2"}}));

  EXPECT_TRUE(form.DeleteRow(0, 0, 0));
  ui.ClearRecords();
  EXPECT_FALSE(form.DeleteRow(0, 0, 0));
  EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"keep one"});
  EXPECT_EQ(std::get<TConfigRows>(form.Value(0, 0)), (TConfigRows{{"B"}}));
}

}  // namespace
}  // namespace corvel
