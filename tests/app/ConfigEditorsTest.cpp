// The tables of the general and key windows follow the rules of the containers they edit: names
// are unique in any letter case, the first forum and data set and the last ID stay, a data set or
// key map a forum uses keeps its name; a refusal is shown and changes nothing. OK hands the
// tables to the containers and the menu; Cancel leaves them.
#include <gtest/gtest.h>

#include <memory>

#include "HeadlessAppFixture.h"
#include "app/ConfigDialogs.h"

namespace corvel {
namespace {

class ConfigEditorsTest : public test::THeadlessAppFixture {
 protected:
  ConfigEditorsTest() {
    app = MakeApp();
    TForumData& data = app->Forums();
    data.forums.AddRow("CB");
    data.forums.AddRow("Forum2");
    data.forums.SetDataSetName("Set2");
    data.forums.SetID("ABC00002");
    data.forums.SetIndex(0);
    data.dataSets.AddRow("Set2", 3, "", "Taro");
    data.dataSets.AddRow("Unused", 1, "", "");
    data.ids.AddRow("ABC00001", 0, 0);
    data.ids.AddRow("ABC00002", 0, 2);
    dialogs = std::make_unique<TConfigDialogs>(*app);
  }
  ~ConfigEditorsTest() override {
    dialogs.reset();
    EXPECT_TRUE(app->CloseRequest(true));
  }
  // Opens the window and finds the field of that section and name.
  TConfigForm& Open(const char* item, const char* section, const char* name) {
    dialogs->Form(item)->Show();
    return Find(item, section, name);
  }
  TConfigForm& Find(const char* item, const char* section, const char* name) {
    TConfigForm& form = *dialogs->Form(item);
    for (int p = 0; p < static_cast<int>(form.Pages().size()); ++p)
      for (int f = 0; f < static_cast<int>(form.Pages()[p].fields.size()); ++f)
        if (form.Field(p, f).section == section && form.Field(p, f).name == name) {
          page = p;
          field = f;
        }
    return form;
  }
  TConfigRows Rows(TConfigForm& form) { return std::get<TConfigRows>(form.Value(page, field)); }
  // An edit that must be refused with a message holding `reason`.
  void ExpectRefused(TConfigForm& form, TConfigRows rows, const std::string& reason) {
    const TConfigRows before = Rows(form);
    ui.ClearRecords();
    EXPECT_FALSE(form.SetValue(page, field, std::move(rows)));
    EXPECT_EQ(Rows(form), before);
    ASSERT_EQ(ui.BoxTexts().size(), 1u);
    EXPECT_NE(ui.BoxTexts()[0].find(reason), std::string::npos) << ui.BoxTexts()[0];
  }

  std::unique_ptr<TCorvelApp> app;
  std::unique_ptr<TConfigDialogs> dialogs;
  int page = -1, field = -1;
};

TEST_F(ConfigEditorsTest, ForumsRefuseANameTwiceAndTheFirstForumsDeletion) {
  TConfigForm& form = Open("ConfigGeneral", "Forum", "ForumCount");
  TConfigRows rows = Rows(form);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"Forum2", "KeyMap0", "Set2", "ABC00002"}));

  ui.QueueAnswer("forum2");
  ui.ClearRecords();
  EXPECT_FALSE(form.AddRow(page, field)) << "the same name in other letter case";
  EXPECT_NE(ui.BoxTexts().at(0).find("forum2"), std::string::npos);
  ExpectRefused(form, {rows[1]}, "CB");  // the first forum deleted
  TConfigRows blank = rows;
  blank[1][0] = "";
  ExpectRefused(form, blank, "");

  ui.QueueAnswer("Forum3");
  ASSERT_TRUE(form.AddRow(page, field));
  EXPECT_EQ(Rows(form).back(), (std::vector<std::string>{"Forum3", "KeyMap0", "DataSet0", ""}));
  EXPECT_TRUE(form.DeleteRow(page, field, 1));
  // A data set that is not offered cannot be chosen.
  TConfigRows unknown = Rows(form);
  unknown[1][2] = "NoSuchSet";
  EXPECT_FALSE(form.SetValue(page, field, unknown));
}

// A forum naming a key map or data set that is gone (a hand-edited file) shows the first, which
// the input window uses, and the table stays editable.
TEST_F(ConfigEditorsTest, AForumsMissingKeyMapOrDataSetShowsTheFirst) {
  app->Forums().forums.SetIndex(1);
  app->Forums().forums.SetKeyMapName("Gone");
  app->Forums().forums.SetDataSetName("Lost");
  TConfigForm& form = Open("ConfigGeneral", "Forum", "ForumCount");
  TConfigRows rows = Rows(form);
  EXPECT_EQ(rows[1][1], "KeyMap0");
  EXPECT_EQ(rows[1][2], "DataSet0");
  rows[1][3] = "ABC00001";
  EXPECT_TRUE(form.SetValue(page, field, rows));
}

TEST_F(ConfigEditorsTest, DataSetsKeepTheFirstAndTheOnesAForumUses) {
  TConfigForm& form = Open("ConfigGeneral", "DataSet", "DataSetCount");
  const TConfigRows rows = Rows(form);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][0], "Set2");
  EXPECT_EQ(rows[1][5], "3");
  EXPECT_EQ(rows[1][7], "Taro");

  ExpectRefused(form, {rows[1], rows[2]}, "DataSet0");
  ExpectRefused(form, {rows[0], rows[2]}, "Forum2");  // Set2 is Forum2's
  TConfigRows renamed = rows;
  renamed[1][0] = "Set3";
  ExpectRefused(form, renamed, "Forum2");
  TConfigRows twice = rows;
  twice[2][0] = "SET2";
  ExpectRefused(form, twice, "SET2");
  TConfigRows channel = rows;
  channel[2][5] = "1000";
  ExpectRefused(form, channel, "999");

  // The forums offer the data sets of the table as it stands.
  int forumPage = page, forumField = field;
  Find("ConfigGeneral", "Forum", "ForumCount");
  std::swap(page, forumPage);
  std::swap(field, forumField);
  EXPECT_EQ(form.Field(forumPage, forumField).columns[2].choices,
            (std::vector<std::string>{"DataSet0", "Set2", "Unused"}));
  EXPECT_TRUE(form.DeleteRow(page, field, 2));  // no forum uses it
  EXPECT_EQ(form.Field(forumPage, forumField).columns[2].choices,
            (std::vector<std::string>{"DataSet0", "Set2"}));
}

// "初期値に戻す" on a list page would empty the forums or drop the data sets they use: refused.
TEST_F(ConfigEditorsTest, RestoringTheListPagesDefaultsKeepsWhatTheContainersNeed) {
  for (const char* section : {"Forum", "DataSet", "ID"}) {
    const std::string count = std::string(section) + "Count";
    TConfigForm& form = Open("ConfigGeneral", section, count.c_str());
    const TConfigRows before = Rows(form);
    ui.ClearRecords();
    form.RestoreDefaults(page);
    EXPECT_EQ(Rows(form), before) << section;
    EXPECT_EQ(ui.BoxTexts().size(), 1u) << section;
    form.Ok();
  }
  EXPECT_EQ(app->Forums().forums.GetCount(), 2);
  EXPECT_EQ(app->Forums().dataSets.GetCount(), 3);
  EXPECT_EQ(app->Forums().ids.GetCount(), 2);
}

TEST_F(ConfigEditorsTest, TheLastIDStays) {
  TConfigForm& form = Open("ConfigGeneral", "ID", "IDCount");
  TConfigRows rows = Rows(form);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"ABC00002", "0", "2"}));
  ui.ClearRecords();
  EXPECT_FALSE(form.SetValue(page, field, TConfigRows{})) << "both at once";
  EXPECT_TRUE(form.DeleteRow(page, field, 0));
  EXPECT_FALSE(form.DeleteRow(page, field, 0));
  EXPECT_EQ(Rows(form).size(), 1u);
  ASSERT_EQ(ui.BoxTexts().size(), 2u);
  EXPECT_NE(ui.BoxTexts()[1].find("ABC00002"), std::string::npos);
}

TEST_F(ConfigEditorsTest, OkHandsTheTablesToTheContainersAndCancelLeavesThem) {
  TConfigForm& form = Open("ConfigGeneral", "Forum", "ForumCount");
  TConfigRows rows = Rows(form);
  rows[0][2] = "Set2";
  rows[0][3] = "ABC00002";
  ASSERT_TRUE(form.SetValue(page, field, rows));
  form.Cancel();
  EXPECT_EQ(app->Forums().forums.DataSetName(), "DataSet0");

  form.Show();
  ASSERT_TRUE(form.SetValue(page, field, rows));
  Find("ConfigGeneral", "ID", "IDCount");
  ui.QueueAnswer("XYZ00003");
  ASSERT_TRUE(form.AddRow(page, field));
  form.Ok();
  TForumData& data = app->Forums();
  EXPECT_EQ(data.forums.GetCount(), 2);
  EXPECT_EQ(data.forums.Name(), "CB") << "the current forum stays current";
  EXPECT_EQ(data.forums.DataSetName(), "Set2");
  EXPECT_EQ(data.dataSets.Name(), "Set2") << "the current forum's data set is current";
  EXPECT_EQ(data.dataSets.DefaultHandle(), "Taro");
  EXPECT_EQ(data.ids.ID(), "ABC00002");
  EXPECT_EQ(data.ids.ForumStaff(), 2);
  EXPECT_TRUE(data.ids.Exists("XYZ00003"));

  // The current forum renamed stays current.
  form.Show();
  Find("ConfigGeneral", "Forum", "ForumCount");
  rows = Rows(form);
  rows[0][0] = "CB2";
  ASSERT_TRUE(form.SetValue(page, field, rows));
  form.Ok();
  EXPECT_EQ(data.forums.Name(), "CB2");
}

TEST_F(ConfigEditorsTest, TheGeneralValuesReachTheirWindowsAtOnce) {
  ASSERT_TRUE(app->Link().Telnet());
  TConfigForm& form = Open("ConfigGeneral", "Etc", "Telnet");
  ASSERT_TRUE(form.SetValue(page, field, false));
  Find("ConfigGeneral", "Etc", "AssignMark");
  ASSERT_TRUE(form.SetValue(page, field, std::string("| ")));
  Find("ConfigGeneral", "Etc", "PageQueueInterval");
  ASSERT_TRUE(form.SetValue(page, field, 30));
  form.Ok();
  EXPECT_FALSE(app->Link().Telnet());
  EXPECT_EQ(app->Terminal().AssignMark(), "| ");
  EXPECT_EQ(app->Queue().TimeoutSeconds, 30);
}

TEST_F(ConfigEditorsTest, KeyMapsAreAddedRenamedAndDeletedAndTheirSlotsReachTheKeys) {
  TConfigForm& form = Open("ConfigKey", "KeyMap", "MapCount");
  ASSERT_EQ(Rows(form).size(), 1u);
  ui.QueueAnswer("keymap0");
  EXPECT_FALSE(form.AddRow(page, field));
  ui.QueueAnswer("Night");
  ASSERT_TRUE(form.AddRow(page, field));
  TConfigRows rows = Rows(form);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][1 + 2 * 24], "3") << "Ctrl+F1 is a string slot";
  EXPECT_EQ(rows[1][2 + 2 * 24], std::string(TFunctionData::DefaultValue(24)));

  ui.QueueAnswer("Day");
  ui.ClearRecords();
  EXPECT_FALSE(form.RenameRow(page, field, 0)) << "the forums use KeyMap0";
  EXPECT_NE(ui.BoxTexts().at(0).find("CB"), std::string::npos);
  ui.QueueAnswer("Late");
  EXPECT_TRUE(form.RenameRow(page, field, 1));
  EXPECT_TRUE(form.DeleteRow(page, field, 1));
  EXPECT_FALSE(form.DeleteRow(page, field, 0)) << "the last key map";

  // F1 of the forum's map becomes a string slot.
  rows = Rows(form);
  rows[0][1] = "3";
  rows[0][2] = "/who^m";
  ASSERT_TRUE(form.SetValue(page, field, rows));
  rows[0][1] = "5";
  EXPECT_FALSE(form.SetValue(page, field, rows)) << "no such kind";
  form.Ok();
  const TFunctionData* map = app->Forums().keyMaps.Find("KeyMap0");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ((*map)[0].type, TSlotType::String);
  EXPECT_EQ(app->Input().Keys().Keys()[0].value, "/who^m");
}

TEST_F(ConfigEditorsTest, AShortcutThatClashesIsRefusedAndAFreeOneReachesTheMenu) {
  TConfigForm& form = Open("ConfigKey", "Etc", "");
  const auto& names = TMainMenu::ShortCutNames();
  TMainMenu& menu = app->Main().Menu();
  TConfigRows rows = Rows(form);
  ASSERT_EQ(rows.size(), names.size());
  int taken = -1;
  for (int n = 0; n < static_cast<int>(rows.size()) && taken < 0; ++n)
    if (!rows[n][0].empty()) taken = n;
  ASSERT_GT(taken, 0);
  TConfigRows clash = rows;
  clash[0][0] = rows[taken][0];
  ExpectRefused(form, clash, MenuCaption(menu.Find(names[taken])->caption));

  TConfigRows free = rows;
  free[0][0] = "Ctrl+Alt+K";
  ASSERT_TRUE(form.SetValue(page, field, free));
  form.Ok();
  EXPECT_EQ(menu.Find(names[0])->shortCut, "Ctrl+Alt+K");
  ASSERT_NE(menu.ItemOfShortCut("Ctrl+Alt+K"), nullptr);
  EXPECT_EQ(menu.ItemOfShortCut("Ctrl+Alt+K")->name, names[0]);
  EXPECT_TRUE(app->Input().MirrorFinds("Ctrl+Alt+K")) << "the input window's keys follow";
}

TEST_F(ConfigEditorsTest, TheUsersRequestsKeepTheirCommandsAndIntervalsAreMinutes) {
  app->Input().Settings().periodic[3].interval = 0;  // as a hand-edited file may hold it
  TConfigForm& form = Open("ConfigTimer", "Etc", "");
  TConfigRows rows = Rows(form);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[8][0], "/users");
  TConfigRows fixed = rows;
  fixed[9][0] = "/quit";
  ExpectRefused(form, fixed, "10");
  TConfigRows zero = rows;
  zero[0][1] = "0";
  ExpectRefused(form, zero, "9999");
  rows[0] = {"/mchk", "15", "1"};
  rows[9][2] = "1";
  ASSERT_TRUE(form.SetValue(page, field, rows));
  form.Ok();
  const TInputSettings& s = app->Input().Settings();
  EXPECT_EQ(s.periodic[0].command, "/mchk");
  EXPECT_EQ(s.periodic[0].interval, 15);
  EXPECT_TRUE(s.periodic[0].checked);
  EXPECT_TRUE(s.periodic[9].checked);
  EXPECT_EQ(s.periodic[3].interval, 0) << "kept, and no hindrance to the other edits";
}

}  // namespace
}  // namespace corvel
