#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "StoreFixture.h"
#include "data/SideFiles.h"

namespace corvel {
namespace {

TEST(SideFiles, AnIdNamesOnlyItsOwnFileInsideItsFolder) {
  struct Case {
    std::string id;
    std::optional<std::string> name;
  } cases[] = {
      {"ABC12345", "ABC12345.txt"},
      {"abc12345", "abc12345.txt"},
      {" ABC12345", "ABC12345.txt"},
      {"ABC12345\t\r\n", "ABC12345.txt"},
      {std::string("ABC12345\0", 9), "ABC12345.txt"},
      {test::Sj("　ＡＢＣ１２３４５　"), "ＡＢＣ１２３４５.txt"},
      {"../ABC12345", std::nullopt},
      {"ABC12345/..", std::nullopt},
      {"AB/12345", std::nullopt},
      {"handle", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TSideFiles::FileName(c.id), c.name) << c.id;
}

TEST(SideFiles, TheStoreWritesNoFileOutsideTheSideFolders) {
  test::TStoreFolder f;
  auto store = f.Open();
  const std::vector<std::string> lines{"x"};
  for (const std::string& id :
       std::vector<std::string>{" ABC12345", "ABC12345\n", std::string("XYZ00001\0", 9),
                                std::string("../../XYZ00002"), std::string("..")}) {
    store->CreateProfileData(id, lines);
    store->CreateMemo2Data(id, lines);
  }
  EXPECT_FALSE(store->CreateProfileData("../evil", lines));
  std::vector<std::string> found;
  for (auto& e : std::filesystem::recursive_directory_iterator(f.dir.Path()))
    found.push_back(std::filesystem::relative(e.path(), f.dir.Path()).string());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found,
            (std::vector<std::string>{"Memo", "Memo/ABC12345.txt", "Memo/XYZ00001.txt", "Profile",
                                      "Profile/ABC12345.txt", "Profile/XYZ00001.txt"}));
  store->DeleteProfileData(" ABC12345");
  EXPECT_FALSE(f.Exists("Profile/ABC12345.txt"));
}

}  // namespace
}  // namespace corvel
