#include <gtest/gtest.h>

#include "Sjis.h"
#include "TempDir.h"
#include "settings/FaceMarkList.h"

namespace corvel {
namespace {
using test::Sj;

class FaceMarkList : public ::testing::Test {
 protected:
  test::TTempDir dir;
  THive hive{dir.File("registry.reg")};
  TRegSettings reg{hive};
};

TEST_F(FaceMarkList, ComesBackFromTheSectionWithItsPositions) {
  TFaceMarkList list;
  list.items = {Sj("(^_^)"), Sj("よろしく＼(^o^)／"), ""};
  list.topIndex = 1;
  list.itemIndex = 2;
  list.Save(reg);
  EXPECT_EQ(reg.ReadRegString("FaceMark", "Text1", ""), list.items[1]);
  EXPECT_EQ(reg.ReadRegInteger("FaceMark", "Count", 0), 3);
  TFaceMarkList back;
  back.Load(reg);
  EXPECT_EQ(back.items, list.items);
  EXPECT_EQ(back.topIndex, 1);
  EXPECT_EQ(back.itemIndex, 2);

  list.items.resize(1);  // a shorter list leaves no old texts behind
  list.itemIndex = 0;
  list.Save(reg);
  EXPECT_EQ(reg.ReadRegString("FaceMark", "Text1", "gone"), "gone");
}

TEST_F(FaceMarkList, MalformedValuesGiveAnEmptyListOrPositionsInsideIt) {
  TFaceMarkList list;
  list.Load(reg);
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(list.itemIndex, -1);

  reg.WriteRegString("FaceMark", "Count", "100000");
  reg.WriteRegString("FaceMark", "Text0", "a");
  reg.WriteRegString("FaceMark", "ItemIndex", "40");
  reg.WriteRegString("FaceMark", "TopIndex", "-5");
  list.Load(reg);
  // No more rows than the section has values (four), the missing texts empty.
  EXPECT_EQ(list.items, (std::vector<std::string>{"a", "", "", ""}));
  EXPECT_EQ(list.itemIndex, 3);
  EXPECT_EQ(list.topIndex, 0);
}

}  // namespace
}  // namespace corvel
