#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "RecordingDisk.h"
#include "Sjis.h"
#include "TempDir.h"
#include "data/Group.h"
#include "data/SafeFile.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

class GroupTest : public ::testing::Test {
 protected:
  std::unique_ptr<TGroupMgr> Open() { return std::make_unique<TGroupMgr>(folder, ui); }
  std::string FilePath() const { return dir.File("CorvelGP.dat"); }
  std::string SavedFile() const { return test::ReadFile(FilePath()); }

  test::TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  const std::string unknownLine = test::Sj(
      "既定外のｸﾞﾙｰﾌﾟが登録されていますので削除します。\r"
      "該当ｸﾞﾙｰﾌﾟに属しているﾃﾞｰﾀは、すべてｸﾞﾙｰﾌﾟEに移動されます。");
  const std::string noAutoDelete = test::Sj(
      "自動削除用のｸﾞﾙｰﾌﾟが設定されていませんので、\r"
      "ｸﾞﾙｰﾌﾟEを自動削除用のｸﾞﾙｰﾌﾟとして設定します。");
};

TEST_F(GroupTest, WithoutAFileTheFiveDefaultsAreWrittenAtTheEnd) {
  auto groups = Open();
  EXPECT_FALSE(test::FileExists(FilePath()));
  EXPECT_EQ(groups->GetGroupName('A'), test::Sj("グループＡ"));
  EXPECT_EQ(groups->GetGroupName('D'), test::Sj("グループＤ"));
  EXPECT_EQ(groups->GetGroupName('E'), test::Sj("ごみ箱"));
  EXPECT_TRUE(groups->GetGroupProperty('E'));
  EXPECT_FALSE(groups->GetGroupProperty('A'));
  EXPECT_EQ(groups->GetAutoDeletedGroupCount(), 1);
  groups.reset();
  std::string e = test::Sj("Eごみ箱");
  e.resize(41, ' ');
  EXPECT_EQ(SavedFile(),
            test::Sj("AグループＡ\r\nBグループＢ\r\nCグループＣ\r\nDグループＤ\r\n") + e + "D\r\n");
  EXPECT_TRUE(ui.BoxTexts().empty());
}

TEST_F(GroupTest, LinesOfTheFileDefineGroupsAndTheirProperty) {
  test::WriteFile(FilePath(),
                  "Ffriends\r\nEbin                                     D\r\nA\r\n"
                  "Gx                                       X\r\nHshort   D\n");
  auto groups = Open();
  EXPECT_EQ(groups->GetGroupName('F'), "friends");
  EXPECT_FALSE(groups->GetGroupProperty('F'));
  EXPECT_TRUE(groups->GetGroupProperty('E'));
  EXPECT_TRUE(groups->GetGroupProperty('G'));   // any mark in column 42
  EXPECT_FALSE(groups->GetGroupProperty('H'));  // too short to carry one
  EXPECT_EQ(groups->GetGroupName('H'), "short   D");
  EXPECT_EQ(groups->GetGroupName('A'), "");
  EXPECT_TRUE(groups->GroupExists("A"));
  EXPECT_FALSE(groups->GroupExists("B"));
  EXPECT_FALSE(groups->GroupExists(""));
  EXPECT_EQ(groups->IndexOfGroup('A'), 0);
  EXPECT_EQ(groups->IndexOfGroup('Z'), -1);
  EXPECT_TRUE(ui.BoxTexts().empty());

  ASSERT_TRUE(groups->RenameGroupName('F', "friends", true));
  EXPECT_EQ(groups->Lines()[groups->IndexOfGroup('F')],
            "Ffriends                                 D");
}

TEST_F(GroupTest, LinesOfNoLetterAreDroppedWithOneMessageForTheFile) {
  std::string junk;
  for (int i = 0; i < 100000; ++i) junk += "1digit\r\n";
  test::WriteFile(FilePath(), junk + "\r\n   \r\nfsmall\r\nAmine\r\nEbin" + std::string(37, ' ') +
                                  "D\r\n");
  auto groups = Open();
  EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{unknownLine}));
  EXPECT_EQ(groups->Lines().size(), 2u);
  EXPECT_EQ(groups->GetGroupName('A'), "mine");
}

TEST_F(GroupTest, WithoutAnAutoDeleteGroupEBecomesOneAndTheChangeIsWritten) {
  test::WriteFile(FilePath(), "Ebin\r\nAmine\r\n");
  auto groups = Open();
  EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{noAutoDelete});
  EXPECT_TRUE(groups->GetGroupProperty('E'));
  EXPECT_EQ(groups->GetGroupName('E'), "bin");
  groups.reset();
  EXPECT_EQ(SavedFile(), "Amine\r\nEbin" + std::string(37, ' ') + "D\r\n");
}

TEST_F(GroupTest, AddDeleteAndRenameRefuseWhatTheyMayNotChange) {
  auto groups = Open();
  EXPECT_FALSE(groups->AddGroup('A', "again", false));
  EXPECT_FALSE(groups->AddGroup('a', "lower", false));
  EXPECT_FALSE(groups->AddGroup('1', "digit", false));
  ASSERT_TRUE(groups->AddGroup('R', "r", false));
  ASSERT_TRUE(groups->AddGroup('P', "p", false));
  ASSERT_TRUE(groups->AddGroup('Q', "q", false));
  EXPECT_EQ(groups->IndexOfGroup('P'), 5);
  EXPECT_EQ(groups->IndexOfGroup('Q'), 6);
  EXPECT_EQ(groups->IndexOfGroup('R'), 7);
  for (char c : {'A', 'C', 'E', 'Z'}) EXPECT_FALSE(groups->DeleteGroup(c)) << c;
  EXPECT_TRUE(groups->DeleteGroup('Q'));
  EXPECT_EQ(groups->IndexOfGroup('Q'), -1);
  EXPECT_FALSE(groups->RenameGroupName('Q', "gone", false));
  EXPECT_EQ(groups->Lines().size(), 7u);
  EXPECT_TRUE(ui.BoxTexts().empty());
}

TEST_F(GroupTest, LongNamesAreCutTo40WithoutSplittingACharacter) {
  auto groups = Open();
  ASSERT_TRUE(groups->AddGroup('F', std::string(45, 'n'), true));
  EXPECT_EQ(groups->GetGroupName('F'), std::string(40, 'n'));
  EXPECT_TRUE(groups->GetGroupProperty('F'));
  // 39 single bytes and a double-byte character that would end at byte 41.
  ASSERT_TRUE(groups->AddGroup('G', std::string(39, 'x') + test::Sj("あ"), true));
  EXPECT_EQ(groups->GetGroupName('G'), std::string(39, 'x'));
  EXPECT_EQ(groups->Lines()[groups->IndexOfGroup('G')], "G" + std::string(39, 'x') + " D");
}

TEST_F(GroupTest, ALineBreakInANameCannotSplitItsLineInTheFile) {
  {
    auto groups = Open();
    ASSERT_TRUE(groups->AddGroup('F', "one\rtwo", false));
    ASSERT_TRUE(groups->RenameGroupName('A', "three\r\nfour", false));
  }
  auto groups = Open();
  EXPECT_EQ(groups->GetGroupName('F'), "one two");
  EXPECT_EQ(groups->GetGroupName('A'), "three  four");
  EXPECT_EQ(groups->Lines().size(), 6u);
  EXPECT_TRUE(ui.BoxTexts().empty());
}

TEST_F(GroupTest, DuplicateLettersStayAndTheFirstAfterSortingIsUsed) {
  test::WriteFile(FilePath(), "Fsecond\r\nFfirst\r\nEbin" + std::string(37, ' ') + "D\r\n");
  auto groups = Open();
  EXPECT_EQ(groups->Lines().size(), 3u);
  EXPECT_EQ(groups->GetGroupName('F'), "first");
  EXPECT_TRUE(groups->DeleteGroup('F'));
  EXPECT_EQ(groups->GetGroupName('F'), "second");
}

TEST_F(GroupTest, AFailedSaveTellsTheUserAndKeepsTheOldFile) {
  test::WriteFile(FilePath(), "Aold\r\nEbin" + std::string(37, ' ') + "D\r\n");
  const std::string old = SavedFile();
  auto groups = Open();
  groups->AddGroup('F', "new", false);
  // The temporary file's name is taken by a folder: the new file cannot be written.
  ASSERT_EQ(mkdir(dir.File("CorvelGP.dat.new").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(dir.File("CorvelGP.dat.new/x").c_str(), 0700), 0);
  groups.reset();
  EXPECT_EQ(SavedFile(), old);
  EXPECT_EQ(ui.BoxTexts(),
            std::vector<std::string>{test::Sj("グループファイルの保存に失敗しました。\r"
                                              "以前のファイルはそのまま残っています。")});
}

TEST_F(GroupTest, AFileThatCannotBeReadIsKeptAsideBeforeTheDefaultsReplaceIt) {
  test::WriteFile(FilePath(), "Ffriends\r\n");
  test::TRecordingDisk disk;
  disk.failing = "read CorvelGP.dat";
  auto groups = std::make_unique<TGroupMgr>(folder, ui, disk.steps);
  EXPECT_EQ(groups->GetGroupName('E'), test::Sj("ごみ箱"));
  groups.reset();
  EXPECT_EQ(test::ReadFile(dir.File("CorvelGP.dat.bad")), "Ffriends\r\n");
  EXPECT_NE(SavedFile().find(test::Sj("Eごみ箱")), std::string::npos);
}

// A FIFO would block the start for good, a device never end, a huge file fill the memory.
TEST_F(GroupTest, AGroupFileThatIsNoRegularFileOrTooLargeIsReportedOnceAndKeptAside) {
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& p) { symlink("/dev/zero", p.c_str()); }},
      {"a file over the bound",
       [](const std::string& p) {
         test::WriteFile(p, "Ffriends\r\n");
         ASSERT_EQ(truncate(p.c_str(), TSafeFile::kMaxBytes + 1), 0);
       }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    test::TTempDir d;
    TProgramFolder f{d.Path()};
    TScriptedUiServices u;
    make(d.File("CorvelGP.dat"));
    {
      TGroupMgr groups(f, u);
      EXPECT_EQ(u.BoxTexts(), std::vector<std::string>{test::Sj("グループファイルを読み込めませんでした。")});
      EXPECT_EQ(groups.GetGroupName('E'), test::Sj("ごみ箱"));
    }
    struct stat st{};
    EXPECT_EQ(lstat(d.File("CorvelGP.dat.bad").c_str(), &st), 0);  // kept, not deleted
    EXPECT_NE(test::ReadFile(d.File("CorvelGP.dat")).find(test::Sj("Eごみ箱")), std::string::npos);
  }
}

}  // namespace
}  // namespace corvel
