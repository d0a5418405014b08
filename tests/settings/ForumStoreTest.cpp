#include <gtest/gtest.h>

#include "Sjis.h"
#include "TempDir.h"
#include "settings/ForumStore.h"

namespace corvel {
namespace {
using test::Sj;

class ForumStore : public ::testing::Test {
 protected:
  void Put(const std::string& section, const std::string& name, const std::string& text) {
    reg.WriteRegString(section, name, text);
  }
  std::string Raw(const std::string& section, const std::string& name) {
    auto v = hive.ReadValue(THiveRoot::CurrentUser, std::string(kRootKey) + "\\" + section, name);
    return v ? v->data : "<missing>";
  }
  TForumData Loaded() {
    TForumData data;
    TForumStore(reg).Load(data);
    return data;
  }
  test::TTempDir dir;
  THive hive{dir.File("registry.reg")};
  TRegSettings reg{hive};
};

TEST_F(ForumStore, AnEmptyRegistryGivesTheDefaultDataSetAndKeyMap) {
  TForumData data = Loaded();
  EXPECT_EQ(data.forums.GetCount(), 0);
  EXPECT_EQ(data.forums.Index(), -1);
  EXPECT_EQ(data.ids.GetCount(), 0);
  ASSERT_EQ(data.dataSets.GetCount(), 1);
  EXPECT_EQ(data.dataSets.Name(), "DataSet0");
  EXPECT_EQ(data.dataSets.PHeader(), "(%p:%h)");
  EXPECT_EQ(data.dataSets.HHeader(), Sj("＞"));
  EXPECT_EQ(data.dataSets.HFooter(), Sj("さん"));
  EXPECT_EQ(data.dataSets.StartChannel(), 1);
  ASSERT_EQ(data.keyMaps.GetCount(), 1);
  EXPECT_EQ(data.keyMaps[0].name, "KeyMap0");
  EXPECT_EQ(data.keyMaps[0].keys, TFunctionData());
}

// The sections as the first-run configuration writes them, plus a second data set and key map.
TEST_F(ForumStore, LoadsEverySectionOfTheLayout) {
  Put("Forum", "ForumCount", "2");
  Put("Forum", "ForumPos", "1");
  Put("Forum", "Name0", "BandA");
  Put("Forum", "Name1", "FCHAT");
  Put("Forum", "KeyMap1", "Keys2");
  Put("Forum", "DataSet1", "RT");
  Put("Forum", "ID1", "XYZ00002");
  Put("DataSet", "DataSetCount", "2");
  Put("DataSet", "Name0", "DataSet0");
  Put("DataSet", "Name1", "RT");
  Put("DataSet\\DataSet0", "DefaultHandle", Sj("ねこ"));
  Put("DataSet\\RT", "PHeader", "[%P]");
  Put("DataSet\\RT", "HFooter", Sj("君"));
  Put("DataSet\\RT", "StartChannel", "-7");
  Put("KeyMap", "MapCount", "2");
  Put("KeyMap", "Name0", "KeyMap0");
  Put("KeyMap", "Name1", "Keys2");
  Put("KeyMap\\Keys2", "F1-Type", "3");
  Put("KeyMap\\Keys2", "F1-Value", "/who^m");
  Put("KeyMap\\Keys2", "F48-Type", "2");
  Put("KeyMap\\Keys2", "F48-Value", Sj("いぬ"));
  Put("ID", "IDCount", "2");
  Put("ID", "ID0", "ABC12345");
  Put("ID", "ChargeType0", "2");
  Put("ID", "ID1", "XYZ00002");
  Put("ID", "ForumStaff1", "2");

  TForumData data = Loaded();
  EXPECT_EQ(data.forums.Name(), "FCHAT");
  EXPECT_EQ(data.forums.KeyMapName(), "Keys2");
  data.forums.SetIndex(0);
  EXPECT_EQ(data.forums.KeyMapName(), "KeyMap0");
  EXPECT_EQ(data.forums.DataSetName(), "DataSet0");

  EXPECT_EQ(data.dataSets.Name(), "RT");  // the current forum's
  EXPECT_EQ(data.dataSets.PHeader(), "[%P]");
  EXPECT_EQ(data.dataSets.HHeader(), Sj("＞"));
  EXPECT_EQ(data.dataSets.HFooter(), Sj("君"));
  EXPECT_EQ(data.dataSets.StartChannel(), -7);
  data.dataSets.SelectRow("DataSet0");
  EXPECT_EQ(data.dataSets.DefaultHandle(), Sj("ねこ"));

  TFunctionData* keys = data.keyMaps.Find("keys2");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ((*keys)[0].type, TSlotType::String);
  EXPECT_EQ((*keys)[0].value, "/who^m");
  EXPECT_EQ((*keys)[0].caption, "F 1:/who^m");
  EXPECT_EQ((*keys)[47].type, TSlotType::Handle);
  EXPECT_EQ((*keys)[47].caption, "A12:" + Sj("いぬ"));
  EXPECT_EQ((*keys)[24].value, Sj("＞ＡＬＬ"));  // not stored: the default

  EXPECT_EQ(data.ids.ID(), "XYZ00002");  // the current forum's
  EXPECT_EQ(data.ids.ForumStaff(), fsSysOp);
  data.ids.SelectRow("ABC12345");
  EXPECT_EQ(data.ids.ChargeType(), 2);
  EXPECT_EQ(data.ids.ForumStaff(), fsNone);
}

TEST_F(ForumStore, SavedRowsComeBackAndLieWhereTheLayoutSays) {
  TForumData data = Loaded();
  data.forums.AddRow("BandA");
  data.forums.AddRow("BandB");
  data.forums.SetDataSetName("Kana");
  data.forums.SetID("ABC12345");
  data.dataSets.AddRow("Kana", 12, "code", Sj("ハンドル"));
  data.dataSets.SetPFooter(Sj("　です"));
  data.keyMaps[0].keys.Assign(5, TSlotType::Handle, Sj("ソ十"));
  data.ids.AddRow("ABC12345", 1, fsSubSys);
  data.ids.AddRow("XYZ99999", 0, fsNone);
  TForumStore(reg).Save(data);

  EXPECT_EQ(Raw("Forum", "ForumCount"), "2");
  EXPECT_EQ(Raw("Forum", "ForumPos"), "1");
  EXPECT_EQ(Raw("Forum", "DataSet1"), "Kana");
  EXPECT_EQ(Raw("Forum", "KeyMap1"), "KeyMap0");
  EXPECT_EQ(Raw("DataSet", "Name1"), "Kana");
  EXPECT_EQ(Raw("DataSet\\Kana", "StartChannel"), "12");
  EXPECT_EQ(Raw("KeyMap", "MapCount"), "1");
  EXPECT_EQ(Raw("KeyMap\\KeyMap0", "F6-Type"), "2");
  EXPECT_EQ(Raw("KeyMap\\KeyMap0", "F6-Value"), Sj("ソ十"));
  EXPECT_EQ(Raw("KeyMap\\KeyMap0", "F33-Value"), "/unsc^m");
  EXPECT_EQ(Raw("ID", "ForumStaff0"), "1");
  EXPECT_EQ(Raw("ID", "ChargeType0"), "1");

  TForumData back = Loaded();
  EXPECT_EQ(back.forums.Name(), "BandB");
  EXPECT_EQ(back.forums.ID(), "ABC12345");
  EXPECT_EQ(back.dataSets.Name(), "Kana");
  EXPECT_EQ(back.dataSets.PFooter(), Sj("　です"));
  EXPECT_EQ(back.dataSets.DefaultHandle(), Sj("ハンドル"));
  EXPECT_EQ(back.keyMaps[0].keys, data.keyMaps[0].keys);
  EXPECT_EQ(back.ids.ID(), "ABC12345");
  EXPECT_EQ(back.ids.ForumStaff(), fsSubSys);
  EXPECT_EQ(back.ids.GetCount(), 2);
}

TEST_F(ForumStore, MalformedValuesGiveTheirDefaults) {
  Put("Forum", "ForumCount", "2000000000");  // far more than the section holds
  Put("Forum", "Name0", "F0");
  Put("Forum", "ForumPos", "x");
  Put("DataSet", "DataSetCount", "-3");
  Put("DataSet\\DataSet0", "StartChannel", "five");
  hive.WriteValue(THiveRoot::CurrentUser, std::string(kRootKey) + "\\DataSet\\DataSet0", "PHeader",
                  THiveValue::Dw(3));
  Put("KeyMap", "MapCount", "1");
  Put("KeyMap", "Name0", "K");
  Put("KeyMap\\K", "F1-Type", "9");
  Put("KeyMap\\K", "F30-Type", "abc");
  Put("KeyMap\\K", "F13-Type", "0");
  Put("ID", "IDCount", "1");
  Put("ID", "ID0", "ABC12345");
  Put("ID", "ChargeType0", "lots");
  Put("ID", "ForumStaff0", "9");

  TForumData data = Loaded();
  EXPECT_LE(data.forums.GetCount(), 3);
  data.forums.SetIndex(0);
  EXPECT_EQ(data.forums.Name(), "F0");
  EXPECT_EQ(data.dataSets.GetCount(), 1);
  EXPECT_EQ(data.dataSets.Name(), "DataSet0");
  EXPECT_EQ(data.dataSets.StartChannel(), 1);
  EXPECT_EQ(data.dataSets.PHeader(), "(%p:%h)");
  const TFunctionData& keys = data.keyMaps[0].keys;
  EXPECT_EQ(keys[0].type, TSlotType::Page);
  EXPECT_EQ(keys[12].type, TSlotType::Handle);
  EXPECT_EQ(keys[29].type, TSlotType::String);
  EXPECT_EQ(keys[29].value, "/send ");
  EXPECT_EQ(data.ids.ChargeType(), 0);
  EXPECT_EQ(data.ids.ForumStaff(), fsNone);
}

TEST_F(ForumStore, ANameGivenTwiceKeepsItsFirstRow) {
  Put("Forum", "ForumCount", "2");
  Put("Forum", "Name0", "FCHAT");
  Put("Forum", "ID0", "ABC12345");
  Put("Forum", "Name1", "fchat");
  Put("Forum", "ID1", "XYZ99999");
  TForumData data = Loaded();
  ASSERT_EQ(data.forums.GetCount(), 1);
  data.forums.SetIndex(0);
  EXPECT_EQ(data.forums.ID(), "ABC12345");
}

TEST_F(ForumStore, AStartChannelThatIsNoNumberIsWrittenAsZero) {
  TForumData data = Loaded();
  data.dataSets.SetStartChannelText("abc");
  TForumStore(reg).Save(data);
  EXPECT_EQ(Raw("DataSet\\DataSet0", "StartChannel"), "0");
}

TEST_F(ForumStore, ADeletedDataSetKeepsItsSectionUntilTheSectionsAreRewritten) {
  TForumData data = Loaded();
  data.dataSets.AddRow("Old", 3, "", "");
  TForumStore store(reg);
  store.Save(data);
  ASSERT_TRUE(data.dataSets.DeleteRow("Old"));
  store.Save(data);
  EXPECT_EQ(Raw("DataSet\\Old", "StartChannel"), "3");
  EXPECT_EQ(Raw("DataSet", "DataSetCount"), "1");
  store.DeleteSections();
  EXPECT_EQ(Raw("DataSet", "DataSetCount"), "<missing>");
  store.Save(data);
  EXPECT_EQ(Raw("DataSet\\Old", "StartChannel"), "<missing>");
  EXPECT_EQ(Raw("DataSet\\DataSet0", "StartChannel"), "1");
}

}  // namespace
}  // namespace corvel
