#include <gtest/gtest.h>

#include "Sjis.h"
#include "TempDir.h"
#include "settings/GenRegist.h"

namespace corvel {
namespace {

class RegSettings : public ::testing::Test {
 protected:
  std::optional<THiveValue> Raw(const std::string& section, const std::string& name) {
    return hive.ReadValue(THiveRoot::CurrentUser, std::string(kRootKey) + "\\" + section, name);
  }
  test::TTempDir dir;
  THive hive{dir.File("registry.reg")};
  TRegSettings reg{hive};
};

TEST_F(RegSettings, NegativeIntegersKeepTheirSign) {
  reg.WriteRegInteger("Etc", "Offset", -12);
  EXPECT_EQ(Raw("Etc", "Offset"), THiveValue::Str("-12"));
  EXPECT_EQ(reg.ReadRegInteger("Etc", "Offset", 0), -12);
}

TEST_F(RegSettings, TextThatIsNoNumberGivesTheDefaultAsIntegerAndAsBoolean) {
  for (const char* text : {"abc", "12a", "", " 1", "+1", "1.5", "99999999999"}) {
    SCOPED_TRACE(text);
    reg.WriteRegString("Etc", "Value", text);
    EXPECT_EQ(reg.ReadRegInteger("Etc", "Value", 77), 77);
    EXPECT_TRUE(reg.ReadRegBool("Etc", "Value", true));
    EXPECT_FALSE(reg.ReadRegBool("Etc", "Value", false));
  }
}

TEST_F(RegSettings, BooleansAreTrueForEveryNonZeroNumber) {
  const std::pair<const char*, bool> cases[] = {
      {"2", true}, {"-1", true}, {"1", true}, {"0", false}};
  for (auto [text, expected] : cases) {
    reg.WriteRegString("Etc", "Flag", text);
    EXPECT_EQ(reg.ReadRegBool("Etc", "Flag", !expected), expected) << text;
  }
  reg.WriteRegBool("Etc", "Flag", true);
  EXPECT_EQ(Raw("Etc", "Flag"), THiveValue::Str("1"));
}

TEST_F(RegSettings, ReadingAMissingValueCreatesNothing) {
  EXPECT_EQ(reg.ReadRegString("View", "Name", "def"), "def");
  EXPECT_EQ(reg.ReadRegInteger("View", "Width", 5), 5);
  EXPECT_FALSE(hive.KeyExists(THiveRoot::CurrentUser, std::string(kRootKey) + "\\View"));
}

TEST_F(RegSettings, AFontNeverWrittenTakesTheDefaultButKeepsItsStyle) {
  TFontSpec def;
  def.color = 0x123456;
  def.height = -16;
  def.name = test::Sj("ＭＳ Ｐゴシック");
  def.size = 12;
  TFontSpec font;
  font.bold = true;
  font.italic = true;
  reg.ReadRegFont("Terminal", font, def);
  TFontSpec expected = def;
  expected.bold = true;
  expected.italic = true;
  EXPECT_EQ(font, expected);
}

TEST_F(RegSettings, AStoredSizeAndStylesApplyInOrder) {
  TFontSpec stored;
  stored.name = test::Sj("ＭＳ 明朝");
  stored.size = 14;
  stored.bold = true;
  reg.WriteRegFont("Input", stored);
  TFontSpec font;
  font.italic = true;  // a stored bold makes the style bold alone
  reg.ReadRegFont("Input", font, TFontSpec{});
  EXPECT_EQ(font, stored);
}

TEST_F(RegSettings, AfterDeleteAllRegistryEveryReadAnswersItsDefault) {
  reg.WriteRegString("View", "Name", "x");
  reg.WriteRegInteger("DataSet\\DataSet0", "StartChannel", 5);
  TFontSpec font;
  font.size = 20;
  reg.WriteRegFont("Main", font);
  reg.DeleteAllRegistry();
  EXPECT_EQ(reg.ReadRegString("View", "Name", "d"), "d");
  EXPECT_EQ(reg.ReadRegInteger("DataSet\\DataSet0", "StartChannel", 1), 1);
  TFontSpec read;
  reg.ReadRegFont("Main", read, TFontSpec{});
  EXPECT_EQ(read.size, TFontSpec{}.size);
  EXPECT_FALSE(hive.KeyExists(THiveRoot::CurrentUser, kRootKey));
}

TEST_F(RegSettings, DeleteRegSectionTakesTheKeysBelowIt) {
  reg.WriteRegString("DataSet", "Name0", "A");
  reg.WriteRegString("DataSet\\A", "PHeader", "x");
  reg.WriteRegString("DataSetX", "Keep", "y");
  reg.DeleteRegSection("dataset");
  EXPECT_EQ(reg.ReadRegString("DataSet\\A", "PHeader", "gone"), "gone");
  EXPECT_EQ(reg.ReadRegString("DataSetX", "Keep", ""), "y");
}

TEST_F(RegSettings, AValueThatIsNoStringCannotBeReadAsAnyKind) {
  hive.WriteValue(THiveRoot::CurrentUser, std::string(kRootKey) + "\\Etc", "Number",
                  THiveValue::Dw(1));
  EXPECT_THROW(reg.ReadRegString("Etc", "Number", ""), ERegistryError);
  EXPECT_THROW(reg.ReadRegInteger("Etc", "Number", 0), ERegistryError);
  EXPECT_THROW(reg.ReadRegBool("Etc", "Number", false), ERegistryError);
}

}  // namespace
}  // namespace corvel
