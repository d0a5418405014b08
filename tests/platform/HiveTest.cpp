#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "Sjis.h"
#include "TempDir.h"
#include "platform/Hive.h"

namespace corvel {
namespace {
using test::ReadFile;
using test::Sj;
using test::WriteFile;
constexpr auto CU = THiveRoot::CurrentUser;

TEST(Hive, ValuesRoundTripByteForByteAcrossInstances) {
  test::TTempDir dir;
  const std::string path = dir.File("sub/registry.reg");
  std::string awkward = Sj("表示ソ\\\"x") + std::string("\r\n\t\0\x7f;[]=", 10);
  std::string key = "Software\\tav\\Corvel\\DataSet\\" + Sj("表ソ");  // trail bytes 0x5C
  {
    THive hive(path);
    EXPECT_TRUE(hive.WriteString(CU, key, "Name", awkward));
    EXPECT_TRUE(hive.WriteValue(CU, key, "Count", THiveValue::Dw(42)));
  }
  THive again(path);
  EXPECT_EQ(again.ReadValue(CU, key, "name"), THiveValue::Str(awkward));
  EXPECT_EQ(again.ReadValue(CU, key, "COUNT"), THiveValue::Dw(42));
  EXPECT_EQ(again.SubKeys(CU, "software\\TAV\\corvel\\dataset"),
            std::vector<std::string>{Sj("表ソ")});
  struct stat st{};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Hive, KeysCompareWithoutCaseAndKeepTheirCase) {
  test::TTempDir dir;
  THive hive(dir.File("r.reg"));
  hive.WriteString(CU, "Software\\Tav\\Corvel\\View", "A", "1");
  hive.WriteString(CU, "SOFTWARE\\tav\\corvel\\view", "a", "2");
  EXPECT_EQ(hive.ValueNames(CU, "software\\tav\\corvel\\View"), std::vector<std::string>{"A"});
  EXPECT_EQ(hive.ReadValue(CU, "Software\\tav\\Corvel\\View", "A")->data, "2");
  EXPECT_EQ(hive.SubKeys(CU, "Software\\tav"), std::vector<std::string>{"Corvel"});
  EXPECT_FALSE(hive.KeyExists(THiveRoot::ClassesRoot, "Software"));
}

TEST(Hive, DeleteKeyRemovesEverythingBelowIt) {
  test::TTempDir dir;
  THive hive(dir.File("r.reg"));
  hive.WriteString(CU, "S\\A\\B", "x", "1");
  hive.WriteString(CU, "S\\AB", "y", "1");
  EXPECT_TRUE(hive.DeleteKey(CU, "S\\a"));
  EXPECT_FALSE(hive.KeyExists(CU, "S\\A\\B"));
  EXPECT_TRUE(hive.KeyExists(CU, "S\\AB"));
  EXPECT_FALSE(hive.DeleteKey(CU, "S\\A"));
}

TEST(Hive, ADamagedFileIsReadAsFarAsPossibleAndKeptAsideBeforeItIsReplaced) {
  test::TTempDir dir;
  const std::string path = dir.File("r.reg");
  const std::string text =
      "CORVEL-HIVE 1\n[HKEY_CURRENT_USER\\S\\K]\n\"good\"=\"1\"\ngarbage line\n\"cut\"=\"abc";
  WriteFile(path, text);
  THive hive(path);
  EXPECT_TRUE(hive.Damaged());
  EXPECT_EQ(hive.ReadValue(CU, "S\\K", "good")->data, "1");
  EXPECT_FALSE(hive.ReadValue(CU, "S\\K", "cut"));
  EXPECT_TRUE(hive.WriteString(CU, "S\\K", "new", "2"));
  EXPECT_EQ(ReadFile(path + ".bad"), text);
  THive again(path);
  EXPECT_FALSE(again.Damaged());
  EXPECT_EQ(again.ReadValue(CU, "S\\K", "good")->data, "1");
  EXPECT_EQ(again.ReadValue(CU, "S\\K", "new")->data, "2");
}

// A settings file that exists but cannot be read is never taken for an empty one.
TEST(Hive, AFileThatCannotBeReadIsNeverWrittenOverAndIsSetAsideOnlyWhenAsked) {
  struct TCase {
    const char* what;
    std::function<void(const std::string&)> make;
    THive::TReader read = ReadRegularFile;
  };
  // The system's refusal of a file without read access, which the superuser never gets.
  auto noAccess = [](const std::string& path, std::uint64_t maxBytes) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0 || (st.st_mode & 0444) != 0)
      return ReadRegularFile(path, maxBytes);
    TFileRead refused;
    refused.status = TFileRead::Failed;
    refused.error = EACCES;
    return refused;
  };
  const std::vector<TCase> cases = {
      {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0700); }},
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
      {"a file over the bound",
       [](const std::string& p) {
         WriteFile(p, "CORVEL-HIVE 1\n");
         ASSERT_EQ(truncate(p.c_str(), THive::kMaxFileBytes + 1), 0);
       }},
      {"a file without read access",
       [](const std::string& p) {
         WriteFile(p, "CORVEL-HIVE 1\n[HKEY_CURRENT_USER\\S]\n\"Handle\"=\"taro\"\n");
         chmod(p.c_str(), 0);
       },
       noAccess},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TTempDir dir;
    const std::string path = dir.File("r.reg");
    c.make(path);
    struct stat before{};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    THive hive(path, c.read);
    EXPECT_TRUE(hive.Unreadable());
    EXPECT_FALSE(hive.KeyExists(CU, "S"));
    EXPECT_FALSE(hive.WriteString(CU, "S", "Handle", "default"));
    hive.BeginUpdate();
    hive.WriteString(CU, "S", "Other", "1");
    EXPECT_FALSE(hive.EndUpdate());
    struct stat after{};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);

    // With the user's consent it is moved aside, under a name that holds nothing yet.
    WriteFile(path + ".bad", "an older one");
    EXPECT_EQ(hive.SetAsideUnreadable(), path + ".bad.1");
    EXPECT_EQ(ReadFile(path + ".bad"), "an older one");
    EXPECT_FALSE(hive.Unreadable());
    EXPECT_TRUE(hive.WriteString(CU, "S", "Handle", "taro"));
    EXPECT_EQ(THive(path).ReadValue(CU, "S", "Handle")->data, "taro");
    chmod((path + ".bad.1").c_str(), 0700);  // so that the folder can be removed
  }
}

TEST(Hive, TemporaryFilesLeftByAKilledWriterGoAtTheNextStart) {
  test::TTempDir dir;
  const std::string path = dir.File("registry.reg");
  WriteFile(path + ".tmp.4242", "CORVEL-HIVE 1\n\"Password\"=\"secret\"\n");
  WriteFile(path + ".tmp.1", "");
  WriteFile(dir.File("other.reg.tmp.4242"), "");
  THive hive(path);
  EXPECT_FALSE(test::FileExists(path + ".tmp.4242"));
  EXPECT_FALSE(test::FileExists(path + ".tmp.1"));
  EXPECT_TRUE(test::FileExists(dir.File("other.reg.tmp.4242")));
}

TEST(Hive, MissingAndEmptyFilesAreEmptyHives) {
  test::TTempDir dir;
  THive missing(dir.File("none.reg"));
  EXPECT_FALSE(missing.KeyExists(CU, "Software"));
  WriteFile(dir.File("empty.reg"), "");
  THive empty(dir.File("empty.reg"));
  EXPECT_FALSE(empty.Damaged());
  EXPECT_FALSE(empty.ReadValue(CU, "S", "x"));
}

TEST(Hive, SeesWhatAnotherProcessWrote) {
  test::TTempDir dir;
  THive mine(dir.File("r.reg")), theirs(dir.File("r.reg"));
  mine.WriteString(CU, "S", "a", "1");
  theirs.WriteString(CU, "S", "b", "2");
  EXPECT_EQ(mine.ReadValue(CU, "S", "b")->data, "2");
  mine.WriteString(CU, "S", "c", "3");
  EXPECT_EQ(theirs.ReadValue(CU, "S", "a")->data, "1");
  EXPECT_EQ(theirs.ReadValue(CU, "S", "c")->data, "3");
}

// Each sharer reads the file again only when it changed on disk; its own writes are not read
// back, and a write is applied to what another wrote meanwhile.
TEST(Hive, ReadsTheFileAgainOnlyWhenItChangedAndMergesItsWritesIntoIt) {
  test::TTempDir dir;
  const std::string path = dir.File("r.reg");
  int reads = 0;
  THive mine(path, [&reads](const std::string& p, std::uint64_t maxBytes) {
    ++reads;
    return ReadRegularFile(p, maxBytes);
  });
  THive theirs(path);
  theirs.WriteString(CU, "S", "a", "1");
  EXPECT_EQ(mine.ReadValue(CU, "S", "a")->data, "1");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(mine.KeyExists(CU, "S"));
  EXPECT_EQ(reads, 1);
  mine.WriteString(CU, "S", "b", "2");
  EXPECT_EQ(mine.ReadValue(CU, "S", "b")->data, "2");
  EXPECT_EQ(reads, 1);

  theirs.WriteString(CU, "S", "c", "3");
  EXPECT_EQ(mine.ReadValue(CU, "S", "c")->data, "3");
  EXPECT_EQ(reads, 2);
  theirs.WriteString(CU, "S", "d", "4");
  mine.WriteString(CU, "S", "e", "5");
  EXPECT_EQ(reads, 3);
  THive again(path);
  for (const char* name : {"a", "b", "c", "d", "e"})
    EXPECT_TRUE(again.ReadValue(CU, "S", name)) << name;

  // Edited in place by hand: the same inode with another text.
  WriteFile(path, "CORVEL-HIVE 1\n[HKEY_CURRENT_USER\\S]\n\"a\"=\"hand\"\n");
  EXPECT_EQ(mine.ReadValue(CU, "S", "a")->data, "hand");
  EXPECT_FALSE(mine.ReadValue(CU, "S", "b"));
}

TEST(Hive, AWriteThatChangesNothingLeavesTheFileAsItIs) {
  test::TTempDir dir;
  const std::string path = dir.File("r.reg");
  THive hive(path);
  auto inode = [&path] {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_ino;
  };
  hive.WriteString(CU, "S\\K", "a", "1");
  hive.WriteString(CU, "S\\K", "b", "2");
  const auto written = inode();
  EXPECT_TRUE(hive.WriteString(CU, "s\\k", "A", "1"));
  EXPECT_TRUE(hive.CreateKey(CU, "S"));
  // A batch that deletes a section and writes it again as it was.
  hive.BeginUpdate();
  EXPECT_TRUE(hive.DeleteKey(CU, "S\\K"));
  hive.WriteString(CU, "S\\K", "a", "1");
  hive.WriteString(CU, "S\\K", "b", "2");
  EXPECT_TRUE(hive.EndUpdate());
  EXPECT_EQ(inode(), written);
  EXPECT_TRUE(hive.WriteString(CU, "S\\K", "a", "3"));
  EXPECT_NE(inode(), written);
  EXPECT_EQ(THive(path).ReadValue(CU, "S\\K", "a")->data, "3");
}

TEST(Hive, ABatchWritesTheFileOnce) {
  test::TTempDir dir;
  THive hive(dir.File("r.reg"));
  hive.BeginUpdate();
  for (int i = 0; i < 100; ++i) hive.WriteString(CU, "S", "v" + std::to_string(i), "x");
  EXPECT_FALSE(test::FileExists(dir.File("r.reg")));
  EXPECT_TRUE(hive.EndUpdate());
  THive again(dir.File("r.reg"));
  EXPECT_EQ(again.ValueNames(CU, "S").size(), 100u);
}

TEST(Hive, ABatchKeepsItsDeletionsAndWhatOthersWroteMeanwhile) {
  test::TTempDir dir;
  THive hive(dir.File("r.reg")), other(dir.File("r.reg"));
  hive.WriteString(CU, "S\\Old", "x", "1");
  hive.BeginUpdate();
  EXPECT_TRUE(hive.DeleteKey(CU, "S\\Old"));
  hive.WriteString(CU, "S\\New", "y", "2");
  other.WriteString(CU, "S\\Theirs", "z", "3");
  EXPECT_FALSE(hive.KeyExists(CU, "S\\Old"));
  EXPECT_TRUE(hive.EndUpdate());
  THive again(dir.File("r.reg"));
  EXPECT_FALSE(again.KeyExists(CU, "S\\Old"));
  EXPECT_EQ(again.ReadValue(CU, "S\\New", "y")->data, "2");
  EXPECT_EQ(again.ReadValue(CU, "S\\Theirs", "z")->data, "3");
}

}  // namespace
}  // namespace corvel
