#include <gtest/gtest.h>

#include <map>

#include "Sjis.h"
#include "TempDir.h"
#include "app/FirstConfig.h"

namespace corvel {
namespace {

using test::Sj;

class FirstConfigTest : public ::testing::Test {
 protected:
  FirstConfigTest()
      : hive(dir.File("registry.reg")),
        settings(hive),
        form(settings, {Sj("従量コース"), Sj("基本コース"), Sj("長時間コース")}) {}

  // Every value under the settings key, as "Section\Name" -> text.
  std::map<std::string, std::string> Values() const {
    std::map<std::string, std::string> out;
    const std::string root = "Software\\tav\\Corvel";
    for (const std::string section : {"ID", "Forum", "DataSet", "DataSet\\DataSet0"}) {
      for (const std::string& name : hive.ValueNames(THiveRoot::CurrentUser, root + "\\" + section))
        out[section + "\\" + name] =
            hive.ReadValue(THiveRoot::CurrentUser, root + "\\" + section, name)->data;
    }
    return out;
  }
  void EnterID(const char* utf8, int course) {
    form.SetIDText(Sj(utf8));
    form.SelectCourse(course);
    ASSERT_TRUE(form.Next1Enabled()) << utf8;
    form.Next1();
  }

  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  TFirstConfigForm form;
};

TEST_F(FirstConfigTest, TwoIDsAndTheCBBandsWriteTheConfiguration) {
  EXPECT_FALSE(form.CancelVisible());
  EnterID("ａｂｃ１２３４５", 2);  // full-width letters and digits
  EXPECT_EQ(form.Panel(), TFirstConfigForm::fpMoreIDs);
  form.MoreIDs();
  EXPECT_EQ(form.Panel(), TFirstConfigForm::fpID);
  EXPECT_EQ(form.IDText(), "");
  EXPECT_EQ(form.CourseIndex(), 0);
  EXPECT_FALSE(form.Next1Enabled());
  EXPECT_TRUE(form.CancelVisible());
  EnterID("xyz98765", 1);
  form.NoMoreIDs();
  EXPECT_EQ(form.Panel(), TFirstConfigForm::fpPlace);
  EXPECT_TRUE(form.CBChosen());
  EXPECT_TRUE(form.Next3Enabled());
  form.SelectBand(2);
  form.Next3();
  EXPECT_EQ(form.Panel(), TFirstConfigForm::fpHandle);
  EXPECT_FALSE(form.Next4Enabled());
  form.SetHandleText(Sj("　はなこ "));
  form.Next4();
  EXPECT_EQ(form.Panel(), TFirstConfigForm::fpDone);
  form.Finish();
  EXPECT_TRUE(form.Closed());

  const std::map<std::string, std::string> expected = {
      {"ID\\IDCount", "2"},
      {"ID\\IDPos", "0"},
      {"ID\\ID0", "ABC12345"},
      {"ID\\ChargeType0", "2"},
      {"ID\\ID1", "XYZ98765"},
      {"ID\\ChargeType1", "1"},
      {"Forum\\Name0", "BandA"},
      {"Forum\\Name1", "BandB"},
      {"Forum\\Name2", "BandC"},
      {"Forum\\DataSet0", "DataSet0"},
      {"Forum\\DataSet1", "DataSet0"},
      {"Forum\\DataSet2", "DataSet0"},
      {"Forum\\KeyMap0", "KeyMap0"},
      {"Forum\\KeyMap1", "KeyMap0"},
      {"Forum\\KeyMap2", "KeyMap0"},
      {"Forum\\ID0", "ABC12345"},  // the bands all use the first ID
      {"Forum\\ID1", "ABC12345"},
      {"Forum\\ID2", "ABC12345"},
      {"Forum\\ForumPos", "2"},
      {"Forum\\ForumCount", "3"},
      {"DataSet\\DataSetCount", "1"},
      {"DataSet\\Name0", "DataSet0"},
      {"DataSet\\DataSet0\\DefaultHandle", Sj("はなこ")},
  };
  EXPECT_EQ(Values(), expected);
  EXPECT_TRUE(TFirstConfigForm::Needed(settings));  // OnExecuting is still empty
  settings.WriteRegString("Directory", "OnExecuting", dir.Path());
  EXPECT_FALSE(TFirstConfigForm::Needed(settings));
}

TEST_F(FirstConfigTest, OneIDAndAForumConferenceWriteTheConfiguration) {
  EXPECT_TRUE(TFirstConfigForm::Needed(settings));
  EnterID(" QRS11111 ", 0);
  form.NoMoreIDs();
  form.ChooseRT();
  EXPECT_FALSE(form.BandEnabled());
  EXPECT_TRUE(form.ForumEnabled());
  EXPECT_FALSE(form.Next3Enabled());
  form.SetForumText(Sj("　 "));
  EXPECT_FALSE(form.Next3Enabled());
  form.SetForumText(Sj(" ｆｃｈａｔ "));
  EXPECT_TRUE(form.Next3Enabled());
  form.Next3();
  form.SetHandleText("Tom");
  form.Next4();

  const std::map<std::string, std::string> expected = {
      {"ID\\IDCount", "1"},
      {"ID\\IDPos", "0"},
      {"ID\\ID0", "QRS11111"},
      {"ID\\ChargeType0", "0"},
      {"Forum\\Name0", "FCHAT"},
      {"Forum\\DataSet0", "DataSet0"},
      {"Forum\\KeyMap0", "KeyMap0"},
      {"Forum\\ID0", "QRS11111"},
      {"Forum\\ForumPos", "0"},
      {"Forum\\ForumCount", "1"},
      {"DataSet\\DataSetCount", "1"},
      {"DataSet\\Name0", "DataSet0"},
      {"DataSet\\DataSet0\\DefaultHandle", "Tom"},
  };
  EXPECT_EQ(Values(), expected);
}

TEST_F(FirstConfigTest, OnlyAUserIDLeavesTheFirstPanel) {
  for (const char* bad : {"", "AB12345", "ABC1234X", "1BC12345", "ABC123456", "ＡＢ123456"}) {
    form.SetIDText(Sj(bad));
    EXPECT_FALSE(form.Next1Enabled()) << bad;
    form.Next1();
    EXPECT_EQ(form.Panel(), TFirstConfigForm::fpID);
  }
  EXPECT_TRUE(form.Entries().empty());
  form.Cancel();  // hidden for the first ID: does nothing
  EXPECT_EQ(form.Panel(), TFirstConfigForm::fpID);
  EXPECT_TRUE(Values().empty());
}

TEST_F(FirstConfigTest, TheCancelButtonOfAFurtherIDActsAsNoMore) {
  EnterID("ABC12345", 1);
  form.MoreIDs();
  form.SetIDText("half-typed");
  form.Cancel();
  EXPECT_EQ(form.Panel(), TFirstConfigForm::fpPlace);
  ASSERT_EQ(form.Entries().size(), 1u);
  EXPECT_EQ(Values().at("ID\\IDCount"), "1");
  // Leaving early writes nothing more: the window comes again at the next start.
  EXPECT_TRUE(TFirstConfigForm::Needed(settings));
}

TEST_F(FirstConfigTest, ThePlacePanelsControlsFollowTheChoiceAndTheHandleIsRequired) {
  EnterID("ABC12345", 0);
  form.NoMoreIDs();
  form.SelectBand(1);
  form.ChooseRT();  // an empty forum field: no way on
  EXPECT_FALSE(form.Next3Enabled());
  form.Next3();
  EXPECT_EQ(form.Panel(), TFirstConfigForm::fpPlace);
  form.ChooseCB();  // the bands need nothing typed
  EXPECT_TRUE(form.BandEnabled());
  EXPECT_FALSE(form.ForumEnabled());
  EXPECT_TRUE(form.Next3Enabled());
  form.Next3();
  for (const char* blank : {"", " ", "　　"}) {
    form.SetHandleText(Sj(blank));
    EXPECT_FALSE(form.Next4Enabled()) << blank;
    form.Next4();
    EXPECT_EQ(form.Panel(), TFirstConfigForm::fpHandle);
  }
  EXPECT_EQ(Values().count("Forum\\ForumCount"), 0u);  // nothing of the place written yet
  form.SetHandleText("Ken");
  form.Next4();
  EXPECT_EQ(Values().at("Forum\\ForumPos"), "1");
}

}  // namespace
}  // namespace corvel
