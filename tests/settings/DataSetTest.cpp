#include <gtest/gtest.h>

#include "Sjis.h"
#include "settings/DataSet.h"
#include "settings/DataSetPerForum.h"
#include "settings/DataSetPerID.h"

namespace corvel {
namespace {
using test::Sj;

TEST(DataSetRows, KeysAreUniqueWithoutRegardToLetterCaseOnly) {
  TDataSetPerForum forums;
  EXPECT_TRUE(forums.AddRow("FCHAT"));
  EXPECT_FALSE(forums.AddRow("fChat"));
  TDataSet sets;
  EXPECT_TRUE(sets.AddRow("Set", 1, "", ""));
  EXPECT_FALSE(sets.AddRow("SET", 1, "", ""));
  TDataSetPerID ids;
  EXPECT_TRUE(ids.AddRow("ABC12345", 0, 0));
  EXPECT_FALSE(ids.AddRow("abc12345", 1, 1));
  // Full-width letters differ from each other in their second byte only: no folding there.
  EXPECT_TRUE(forums.AddRow(Sj("ａ")));
  EXPECT_TRUE(forums.AddRow(Sj("Ａ")));
  EXPECT_EQ(forums.GetCount(), 3);
}

TEST(DataSetRows, AddedRowsTakeTheDefaultsAndTheCursor) {
  TDataSet sets;
  sets.AddRow("DataSet0", 1, "", "");
  sets.AddRow("Talk", 12, "sc1", Sj("ねこ"));
  EXPECT_EQ(sets.Index(), 1);
  EXPECT_EQ(sets.PHeader(), "(%p:%h)");
  EXPECT_EQ(sets.PFooter(), "");
  EXPECT_EQ(sets.HHeader(), Sj("＞"));
  EXPECT_EQ(sets.HFooter(), Sj("さん"));
  EXPECT_EQ(sets.StartChannel(), 12);
  EXPECT_EQ(sets.AutoScrambleCode(), "sc1");
  EXPECT_EQ(sets.DefaultHandle(), Sj("ねこ"));

  TDataSetPerForum forums;
  forums.AddRow("BandA");
  EXPECT_EQ(forums.KeyMapName(), "KeyMap0");
  EXPECT_EQ(forums.DataSetName(), "DataSet0");
  EXPECT_EQ(forums.ID(), "");

  TDataSetPerID ids;
  ids.AddRow("ABC12345", 3, fsSysOp);
  EXPECT_EQ(ids.ChargeType(), 3);
  EXPECT_EQ(ids.ForumStaff(), fsSysOp);
}

TEST(DataSetRows, DeletingRefusesTheFirstRowAndAbsentKeys) {
  TDataSet sets;
  sets.AddRow("A", 1, "", "");
  sets.AddRow("B", 1, "", "");
  sets.AddRow("C", 1, "", "");
  EXPECT_FALSE(sets.DeleteRow("a"));
  EXPECT_FALSE(sets.DeleteRow("Z"));
  EXPECT_EQ(sets.Index(), 2);
  EXPECT_TRUE(sets.DeleteRow("b"));
  EXPECT_EQ(sets.Index(), 0);
  EXPECT_EQ(sets.GetCount(), 2);

  TDataSetPerForum forums;
  forums.AddRow("F0");
  forums.AddRow("F1");
  EXPECT_FALSE(forums.DeleteRow("F0"));
  EXPECT_TRUE(forums.DeleteRow("F1"));
  EXPECT_EQ(forums.Index(), 0);
}

TEST(DataSetRows, TheLastOwnIDCannotBeDeletedAndTheCursorKeepsItsRow) {
  TDataSetPerID ids;
  ids.AddRow("AAA00001", 0, 0);
  ids.AddRow("AAA00002", 0, 0);
  ids.AddRow("AAA00003", 0, 0);
  EXPECT_TRUE(ids.DeleteRow("AAA00001"));  // below the cursor
  EXPECT_EQ(ids.ID(), "AAA00003");
  EXPECT_TRUE(ids.DeleteRow("aaa00003"));  // under the cursor
  EXPECT_EQ(ids.Index(), 0);
  EXPECT_FALSE(ids.DeleteRow("AAA00002"));
  EXPECT_EQ(ids.GetCount(), 1);
}

TEST(DataSetRows, SelectingAnAbsentKeyOrRowMovesTheCursorAsEachContainerDoes) {
  TDataSet sets;
  TDataSetPerForum forums;
  TDataSetPerID ids;
  for (const char* key : {"K0", "K1", "K2"}) {
    sets.AddRow(key, 1, "", "");
    forums.AddRow(key);
    ids.AddRow(key, 0, 0);
  }
  for (int i : {0, 1, 2}) {
    EXPECT_TRUE(sets.SetIndex(i) && forums.SetIndex(i) && ids.SetIndex(i));
    EXPECT_EQ(sets.Index(), i);
  }
  EXPECT_FALSE(sets.SelectRow("none"));
  EXPECT_FALSE(forums.SelectRow("none"));
  EXPECT_FALSE(ids.SelectRow("none"));
  EXPECT_EQ(sets.Index(), 2);
  EXPECT_EQ(forums.Index(), 2);
  EXPECT_EQ(ids.Index(), 0);

  for (int bad : {-1, 3}) {
    sets.SetIndex(1);
    forums.SetIndex(1);
    ids.SetIndex(1);
    EXPECT_FALSE(sets.SetIndex(bad));
    EXPECT_FALSE(forums.SetIndex(bad));
    EXPECT_FALSE(ids.SetIndex(bad));
    EXPECT_EQ(sets.Index(), 1);
    EXPECT_EQ(forums.Index(), -1);
    EXPECT_EQ(ids.Index(), 0);
  }
  EXPECT_TRUE(sets.SelectRow("k0"));
  EXPECT_EQ(sets.Index(), 0);
}

TEST(DataSetRows, WithoutARowGettersAnswerEmptyAndSettersDoNothing) {
  TDataSetPerForum forums;
  forums.AddRow("F0");
  forums.SetIndex(5);
  forums.SetKeyMapName("changed");
  EXPECT_EQ(forums.KeyMapName(), "");
  EXPECT_EQ(forums.Name(), "");
  forums.SetIndex(0);
  EXPECT_EQ(forums.KeyMapName(), "KeyMap0");

  TDataSetPerID ids;
  EXPECT_EQ(ids.ChargeType(), 0);
  EXPECT_EQ(ids.ForumStaff(), 0);
  ids.SetChargeType(4);
  EXPECT_EQ(ids.GetCount(), 0);
}

TEST(DataSetRows, StaffRolesOtherThanSubSysAndSysOpReadAsNone) {
  const std::pair<const char*, int> cases[] = {{"SubSys", 1}, {"SysOp", 2}, {"None", 0},
                                               {"sysop", 0},  {"Admin", 0}, {"", 0}};
  for (auto [text, number] : cases) EXPECT_EQ(TDataSetPerID::StaffNumber(text), number) << text;
  TDataSetPerID ids;
  ids.AddRow("ABC12345", 0, 7);
  EXPECT_EQ(ids.ForumStaff(), fsNone);
  ids.SetForumStaff(fsSubSys);
  EXPECT_EQ(ids.ForumStaff(), fsSubSys);
}

TEST(DataSetRows, AStartChannelThatIsNoNumberReadsAsZero) {
  TDataSet sets;
  sets.AddRow("A", 1, "", "");
  sets.SetStartChannelText("ch5");
  EXPECT_EQ(sets.StartChannel(), 0);
  sets.SetStartChannelText("-3");
  EXPECT_EQ(sets.StartChannel(), -3);
}

TEST(DataSetRows, AssignCopiesEveryRowAndTheCursor) {
  TDataSet sets;
  sets.AddRow("A", 1, "", "");
  sets.AddRow("B", 7, "x", "h");
  sets.SetPFooter("pf");
  sets.SetIndex(0);
  TDataSet copy;
  copy.AddRow("Old", 1, "", "");
  copy.Assign(sets);
  std::vector<std::string> names{"stale"};
  copy.AssignNamesTo(names);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(copy.Index(), 0);
  copy.SelectRow("B");
  EXPECT_EQ(copy.PFooter(), "pf");
  EXPECT_EQ(copy.StartChannel(), 7);
  copy.Clear();
  EXPECT_EQ(copy.GetCount(), 0);
  EXPECT_EQ(copy.Index(), -1);
}

}  // namespace
}  // namespace corvel
