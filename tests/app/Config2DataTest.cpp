#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Config2Data.h"

namespace corvel {
namespace {

using ::testing::ElementsAre;

class Config2DataTest : public ::testing::Test {
 protected:
  Config2DataTest() : nav(data) {
    data.dataSets.AddRow("DataSet0", 1, "", "");
    data.dataSets.AddRow("Night", 12, "K9", "Owl");
    data.forums.AddRow("BandA");
    data.forums.SetID("ABC12345");
    data.forums.AddRow("FCHAT;talk");
    data.forums.SetDataSetName("Night");
    data.forums.SetID("DEF54321");
    data.ids.AddRow("ABC12345", 0, fsNone);
    data.ids.AddRow("DEF54321", 1, fsSubSys);
    data.forums.SelectRow("BandA");
    data.dataSets.SelectRow("DataSet0");
    data.ids.SelectRow("ABC12345");
  }
  TForumData data;
  TConfig2Data nav;
};

TEST_F(Config2DataTest, ForumDefaultsComeFromTheForumsDataSetAndLeaveTheCursors) {
  const TForumDefaults d = nav.ForumDefaults("fchat;TALK");  // keys compare without case
  EXPECT_EQ(d.scrambleCode, "K9");
  EXPECT_EQ(d.channel, 12);
  EXPECT_EQ(d.handle, "Owl");
  EXPECT_EQ(d.id, "DEF54321");
  EXPECT_EQ(nav.CurrentForum(), "BandA");
  EXPECT_EQ(data.dataSets.Name(), "DataSet0");
  EXPECT_EQ(nav.ForumDefaults("NOSUCH").channel, 0);
  EXPECT_THAT(nav.ForumNames(), ElementsAre("BandA", "FCHAT;talk"));
}

TEST_F(Config2DataTest, TypedForumsAndIDsAreRegisteredAndMadeCurrent) {
  data.dataSets.SelectRow("Night");
  nav.SelectForum("FNEW");
  EXPECT_EQ(nav.CurrentForum(), "FNEW");
  EXPECT_EQ(data.forums.DataSetName(), "Night");  // the current data set
  nav.SelectForum("FCHAT;talk");
  EXPECT_EQ(data.forums.GetCount(), 3);
  EXPECT_EQ(data.dataSets.Name(), "Night");

  nav.SelectID("NEW11111");
  EXPECT_EQ(nav.CurrentID(), "NEW11111");
  EXPECT_THAT(nav.IDs(), ElementsAre("ABC12345", "DEF54321", "NEW11111"));
  nav.SelectID("ABC12345");
  EXPECT_EQ(data.ids.GetCount(), 3);

  EXPECT_TRUE(nav.IsStaff("DEF54321"));
  EXPECT_FALSE(nav.IsStaff("ABC12345"));
  EXPECT_FALSE(nav.IsStaff("ZZZ00000"));
  EXPECT_EQ(nav.CurrentID(), "ABC12345");  // the cursor stays
}

}  // namespace
}  // namespace corvel
