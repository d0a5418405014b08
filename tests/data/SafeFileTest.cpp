// The replacement of a file, step by step on the disk: the order of the steps, and a failure of
// each one in turn.
#include <gtest/gtest.h>

#include "RecordingDisk.h"
#include "TempDir.h"

namespace corvel {
namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return dir.File(name); }
  test::TTempDir dir;
  test::TRecordingDisk disk;
};

TEST_F(SafeFileTest, TheNewFileIsOnDiskBeforeItIsRenamedOverTheOldAndTheFolderSyncedLast) {
  test::WriteFile(File("Corvel.dat"), "old");
  test::WriteFile(File("Corvel.dat.new"), "what a kill left");
  ASSERT_TRUE(TSafeFile::Write(File("Corvel.dat"), "new", disk.steps));
  EXPECT_EQ(disk.log,
            (std::vector<std::string>{"write", "sync file", "rename Corvel.dat.new Corvel.dat",
                                      "sync folder"}));
  EXPECT_EQ(test::ReadFile(File("Corvel.dat")), "new");
  EXPECT_FALSE(test::FileExists(File("Corvel.dat.new")));
}

// A failure before the rename leaves the old file as it was; one after it leaves the new one.
// Either way the file is whole, no temporary file stays, and the failure is reported.
TEST_F(SafeFileTest, EachFailingStepIsReportedAndLeavesAWholeFile) {
  const struct {
    const char* step;
    const char* left;
  } cases[] = {{"write", "old"}, {"sync file", "old"}, {"rename", "old"}, {"sync folder", "new"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    test::WriteFile(File("Corvel.dat"), "old");
    disk.failing = c.step;
    disk.log.clear();
    EXPECT_FALSE(TSafeFile::Write(File("Corvel.dat"), "new", disk.steps));
    EXPECT_EQ(disk.log.back().rfind(c.step, 0), 0u) << "nothing after the failing step";
    EXPECT_EQ(test::ReadFile(File("Corvel.dat")), c.left);
    EXPECT_FALSE(test::FileExists(File("Corvel.dat.new")));
  }
}

TEST_F(SafeFileTest, ASnapshotIsInPlaceBeforeTheFolderIsSynced) {
  test::WriteFile(File("Corvel.dat"), "data");
  test::WriteFile(File("Corvel.bak.new"), "what a kill left");
  ASSERT_TRUE(TSafeFile::Snapshot(File("Corvel.dat"), File("Corvel.bak"), disk.steps));
  EXPECT_EQ(disk.log,
            (std::vector<std::string>{"rename Corvel.bak.new Corvel.bak", "sync folder"}));
  EXPECT_EQ(test::ReadFile(File("Corvel.bak")), "data");
  EXPECT_FALSE(test::FileExists(File("Corvel.bak.new")));
  for (const char* step : {"rename", "sync folder"}) {
    SCOPED_TRACE(step);
    disk.failing = step;
    EXPECT_FALSE(TSafeFile::Snapshot(File("Corvel.dat"), File("Corvel.bak"), disk.steps));
    EXPECT_EQ(test::ReadFile(File("Corvel.bak")), "data");
    EXPECT_FALSE(test::FileExists(File("Corvel.bak.new")));
  }
}

// A file put aside never takes the place of one already there; the new name is synced to disk,
// and so is the old one's removal when the file moves.
TEST_F(SafeFileTest, AFileKeptAsideTakesTheFirstFreeNameAndIsSynced) {
  test::WriteFile(File("Corvel.dat"), "bad");
  test::WriteFile(File("Corvel.dat.bad"), "older");
  EXPECT_EQ(TSafeFile::KeepAside(File("Corvel.dat"), File("Corvel.dat.bad"), false, disk.steps),
            File("Corvel.dat.bad.1"));
  EXPECT_EQ(disk.log, std::vector<std::string>{"sync folder"});
  EXPECT_EQ(test::ReadFile(File("Corvel.dat")), "bad");
  disk.log.clear();
  EXPECT_EQ(TSafeFile::KeepAside(File("Corvel.dat"), File("Corvel.dat.bad"), true, disk.steps),
            File("Corvel.dat.bad.2"));
  EXPECT_EQ(disk.log, (std::vector<std::string>{"sync folder", "sync folder"}));
  EXPECT_FALSE(test::FileExists(File("Corvel.dat")));
  EXPECT_EQ(test::ReadFile(File("Corvel.dat.bad")), "older");
  EXPECT_EQ(test::ReadFile(File("Corvel.dat.bad.1")), "bad");
  EXPECT_EQ(test::ReadFile(File("Corvel.dat.bad.2")), "bad");
}

}  // namespace
}  // namespace corvel
