// Bad data files and saves that fail or are cut short: no record may be lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <random>
#include <set>

#include "RecordingDisk.h"
#include "StoreFixture.h"
#include "data/DataFile.h"
#include "data/SafeFile.h"

namespace corvel {
namespace {
using test::HandleLine;
using test::Rec;
using test::Sj;

class DataFileSafetyTest : public ::testing::Test, public test::TStoreFolder {};

const std::string kGood = Rec("AAA00001", "h", "m", "A  2024 1 12024 1 1");

const std::string kOther = Rec("BBB00002", "h2", "m2", "B  2024 1 12024 1 1");

TEST_F(DataFileSafetyTest, ADamagedRecordIsSkippedEveryOtherIsKeptAndTheWholeFilePutAside) {
  const std::string badId = Sj("データファイル(ID)の形式が正しくありません。(");
  const std::string badRecord = Sj("データファイルの形式が正しくありません。(");
  struct Case {
    std::string file;
    std::string message;  // empty: none
    int records;
  } cases[] = {
      {kGood + "not an id\r\nh\r\nm\r\nA\r\n" + kOther, badId + "5)", 2},
      // Reading goes on at the next ID line followed, three lines on, by a group letter.
      {kGood + "AAA0000\xff\r\nh\r\nm\r\nA\r\nCCC00003\r\nx\r\nnot a record\r\n" + kOther,
       badId + "5)", 2},
      // Two damaged places: one message, for the first.
      {kGood + "bad\r\n" + kOther + "worse\r\nh\r\nm\r\nZ\r\n" +
           Rec("CCC00003", "h", "m", "C"),
       badId + "5)", 3},
      {kGood + "\r\n", badId + "5)", 1},
      {kGood + "BBB00002\r\n", badRecord + "5)", 1},
      {kGood + "BBB00002\r\nh\r\nm", badRecord + "7)", 1},
      {kGood + "bad\r\n" + "BBB00002\r\nh\r\nm", badId + "5)", 1},
      {"AAA00001\rh\rm\rA\rBBB00002\rh\rm\rA", "", 2},
      {"AAA00001\nh\nm\nA\nBBB00002\nh\nm\nA\n", "", 2},
      {"AAA00001\r\n\xff\x81\r\n\x82\r\nA" + std::string(500, 'x') + "\r\n", "", 1},
  };
  for (const Case& c : cases) {
    test::TStoreFolder f;
    f.Write("Corvel.dat", c.file);
    {
      auto store = f.Open();
      EXPECT_EQ(store->GetDataCount(), c.records) << c.file;
      EXPECT_EQ(f.ui.BoxTexts(), c.message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message})
          << c.file;
    }
    EXPECT_EQ(f.Read("Corvel.bak"), c.file);
    // A file read only in part is kept whole beside the new one.
    EXPECT_EQ(f.Exists("Corvel.dat.bad"), !c.message.empty()) << c.file;
    if (!c.message.empty()) {
      EXPECT_EQ(f.Read("Corvel.dat.bad"), c.file);
    }
    const std::string written = f.Read("Corvel.dat");
    TDataFileReader reader(written);
    TDataRecord r;
    int n = 0;
    while (reader.Next(r) == TDataFileReader::TStatus::Record) ++n;
    EXPECT_EQ(n, c.records) << c.file;
  }
}

TEST_F(DataFileSafetyTest, OneBadByteInAThousandRecordsLosesOneAndNeverTheBackup) {
  std::string file;
  for (int i = 1; i <= 1000; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "ABC%05d", i);
    std::string line = id;
    if (i == 6) line[4] = '\x81';  // one bad byte in record 6's ID line
    file += Rec(line, HandleLine("h", ""), "", "A  2024 1 12024 1 1");
  }
  const std::string oldBackup = kGood;
  Write("Corvel.bak", oldBackup);
  Write("Corvel.dat", file);
  {
    auto store = Open();
    EXPECT_EQ(store->GetDataCount(), 999);
    EXPECT_EQ(ui.BoxTexts().size(), 1u);
  }
  EXPECT_EQ(Read("Corvel.dat.bad"), file);
  EXPECT_EQ(Read("Corvel.bak"), oldBackup);  // not replaced by a file read in part
  const std::string second = Read("Corvel.dat");
  {
    auto store = Open();
    EXPECT_EQ(store->GetDataCount(), 999);
  }
  EXPECT_EQ(Read("Corvel.bak"), second);
  EXPECT_EQ(Read("Corvel.dat.bad"), file);
}

TEST_F(DataFileSafetyTest, BytesThatAreNoValidTextRoundTripUnchanged) {
  const std::string file = Rec("AAA00001", "\xff\x80\x81 h", "\x82", "A  2024 1 12024 1 1M");
  Write("Corvel.dat", file);
  Open().reset();
  EXPECT_EQ(Read("Corvel.dat"), file);
}

TEST_F(DataFileSafetyTest, AFileThatYieldsNoRecordIsKeptAsideNotDeleted) {
  Write("Corvel.dat", "garbage\r\nmore\r\n");
  Write("Corvel.dat.bad", "an older one");
  {
    auto store = Open();
    EXPECT_EQ(store->GetDataCount(), 0);
    EXPECT_FALSE(Exists("Corvel.dat"));
  }
  EXPECT_EQ(Read("Corvel.dat.bad"), "an older one");
  EXPECT_EQ(Read("Corvel.dat.bad.1"), "garbage\r\nmore\r\n");
  EXPECT_FALSE(Exists("Corvel.dat"));

  test::TStoreFolder empty;
  empty.Write("Corvel.dat", "");
  empty.Open().reset();
  EXPECT_FALSE(empty.Exists("Corvel.dat"));
  EXPECT_FALSE(empty.Exists("Corvel.dat.bad"));
  EXPECT_TRUE(empty.ui.BoxTexts().empty());
}

TEST_F(DataFileSafetyTest, AFileThatCannotBeReadIsReportedAndKeptAside) {
  Write("Corvel.dat", kGood);
  test::TRecordingDisk disk;
  disk.failing = "read Corvel.dat";
  {
    TPickData store(folder, ui, loop, disk.steps);
    EXPECT_EQ(store.GetDataCount(), 0);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{Sj("データファイルを読み込めませんでした。")});
    store.AddData("BBB00002", "h", "", "", "A", false, false, nullptr, false, nullptr);
  }
  EXPECT_EQ(Read("Corvel.dat.bad"), kGood);
  EXPECT_EQ(Read("Corvel.dat").substr(0, 10), "BBB00002\r\n");
}

TEST_F(DataFileSafetyTest, ADataFileThatIsNoRegularFileOrTooLargeIsReportedAndKeptAside) {
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& p) { symlink("/dev/zero", p.c_str()); }},
      {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0700); }},
      {"a file over the bound",
       [](const std::string& p) {
         test::WriteFile(p, kGood);
         ASSERT_EQ(truncate(p.c_str(), TSafeFile::kMaxBytes + 1), 0);
       }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    test::TStoreFolder f;
    make(f.File("Corvel.dat"));
    struct stat before{};
    ASSERT_EQ(lstat(f.File("Corvel.dat").c_str(), &before), 0);
    {
      auto store = f.Open();
      EXPECT_EQ(store->GetDataCount(), 0);
      EXPECT_EQ(f.ui.BoxTexts(), std::vector<std::string>{Sj("データファイルを読み込めませんでした。")});
      store->AddData("BBB00002", "h", "", "", "A", false, false, nullptr, false, nullptr);
    }
    struct stat aside{};
    ASSERT_EQ(lstat(f.File("Corvel.dat.bad").c_str(), &aside), 0);  // never deleted
    EXPECT_EQ(aside.st_ino, before.st_ino);
    EXPECT_EQ(f.Read("Corvel.dat").substr(0, 10), "BBB00002\r\n");
  }
}

TEST_F(DataFileSafetyTest, TheBackupIsTheFileAsReadAtStartUp) {
  Write("Corvel.bak", "very old");
  Write("Corvel.dat", kGood);
  {
    auto store = Open();
    store->AddData("BBB00002", "h", "", "", "A", false, false, nullptr, false, nullptr);
  }
  EXPECT_EQ(Read("Corvel.bak"), kGood);
  const std::string second = Read("Corvel.dat");
  EXPECT_NE(second, kGood);
  Open().reset();
  EXPECT_EQ(Read("Corvel.bak"), second);
  EXPECT_FALSE(Exists("Corvel.dat.new"));
  EXPECT_FALSE(Exists("Corvel.bak.new"));
  // A save cut short after making the backup leaves it a second link of the data file.
  ASSERT_EQ(unlink(File("Corvel.bak").c_str()), 0);
  ASSERT_EQ(link(File("Corvel.dat").c_str(), File("Corvel.bak").c_str()), 0);
  const std::string third = Read("Corvel.dat");
  Open().reset();
  EXPECT_EQ(Read("Corvel.bak"), third);
  EXPECT_FALSE(Exists("Corvel.bak.new"));
}

TEST_F(DataFileSafetyTest, AFailedSaveTellsTheUserAndLeavesEveryOldFile) {
  Write("Corvel.bak", "old backup");
  Write("Corvel.dat", kGood);
  mkdir(File("Memo").c_str(), 0700);
  Write("Memo/EEE00002.txt", "memo");
  {
    auto store = Open();
    store->AddData("BBB00002", "h", "", "", "A", false, false, nullptr, false, nullptr);
    const std::vector<std::string> memo{"memo"};
    store->AddData("EEE00002", "h", "", "", "E", false, true, &memo, false, nullptr);
    std::vector<std::string> lines;
    ASSERT_TRUE(store->FindData("EEE00002"));
    store->GetMemo2Data(lines);
    // The temporary file's name is taken by a folder that cannot be removed.
    ASSERT_EQ(mkdir(File("Corvel.dat.new").c_str(), 0700), 0);
    Write("Corvel.dat.new/x", "");
  }
  EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{Sj("データファイルの保存に失敗しました。\r"
                                                       "以前のファイルはそのまま残っています。")});
  EXPECT_EQ(Read("Corvel.dat"), kGood);
  EXPECT_EQ(Read("Corvel.bak"), "old backup");
  EXPECT_TRUE(Exists("Memo/EEE00002.txt"));  // its record was not purged from any file
}

// At exit: the new data file on disk, the old one kept as the backup, the new one renamed into
// place, then the group file the same way.
TEST_F(DataFileSafetyTest, TheSaveAtExitTakesItsDiskStepsInASafeOrder) {
  Write("Corvel.dat", kGood);
  test::TRecordingDisk disk;
  {
    TPickData store(folder, ui, loop, disk.steps);
    store.AddData("BBB00002", "h", "", "", "A", false, false, nullptr, false, nullptr);
    disk.log.clear();
  }
  EXPECT_EQ(disk.log, (std::vector<std::string>{
                          "write", "sync file", "rename Corvel.bak.new Corvel.bak", "sync folder",
                          "rename Corvel.dat.new Corvel.dat", "sync folder", "write", "sync file",
                          "rename CorvelGP.dat.new CorvelGP.dat", "sync folder"}));
  EXPECT_EQ(Read("Corvel.bak"), kGood);
  EXPECT_EQ(Read("Corvel.dat").substr(0, 10), "AAA00001\r\n");
}

// Whichever of the data file's steps fails, the data file read at start-up stays whole and the
// user is told.
TEST_F(DataFileSafetyTest, EachFailingStepOfTheSaveAtExitLeavesTheOldDataFile) {
  const std::string failed =
      Sj("データファイルの保存に失敗しました。\r以前のファイルはそのまま残っています。");
  for (const char* step :
       {"write", "sync file", "rename Corvel.bak.new", "sync folder", "rename Corvel.dat.new"}) {
    SCOPED_TRACE(step);
    test::TStoreFolder f;
    f.Write("Corvel.dat", kGood);
    test::TRecordingDisk disk;
    {
      TPickData store(f.folder, f.ui, f.loop, disk.steps);
      store.AddData("BBB00002", "h", "", "", "A", false, false, nullptr, false, nullptr);
      disk.failing = step;
    }
    EXPECT_EQ(f.Read("Corvel.dat"), kGood);
    const std::vector<std::string> boxes = f.ui.BoxTexts();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), failed), boxes.end());
    EXPECT_FALSE(f.Exists("Corvel.dat.new"));
  }
}

std::set<std::string> IdsOf(const std::string& bytes, bool* complete) {
  TDataFileReader reader(bytes);
  TDataRecord r;
  std::set<std::string> ids;
  TDataFileReader::TStatus status;
  while ((status = reader.Next(r)) == TDataFileReader::TStatus::Record) ids.emplace(r.id);
  *complete = status == TDataFileReader::TStatus::End;
  return ids;
}

TEST_F(DataFileSafetyTest, ASaveKilledAtAnyMomentLeavesACompleteDataFile) {
  constexpr int kOld = 8000, kNew = 500;
  std::string old;
  std::set<std::string> oldIds, newIds;
  char id[16];
  for (int i = 0; i < kOld; ++i) {
    std::snprintf(id, sizeof id, "OLD%05d", i);
    old += Rec(id, HandleLine("handle", "alias"), "memo", "A  2024 1 12024 1 1");
    oldIds.insert(id);
  }
  newIds = oldIds;
  for (int i = 0; i < kNew; ++i) {
    std::snprintf(id, sizeof id, "NEW%05d", i);
    newIds.insert(id);
  }
  auto runChild = [&](test::TStoreFolder& f) {
    pid_t pid = fork();
    if (pid == 0) {
      auto store = f.Open();
      char nid[16];
      for (int i = 0; i < kNew; ++i) {
        std::snprintf(nid, sizeof nid, "NEW%05d", i);
        store->AddData(nid, "h", "", "", "B", false, false, nullptr, false, nullptr);
      }
      store.reset();
      _exit(0);
    }
    return pid;
  };
  // How long an undisturbed run takes: the kills fall inside it.
  long fullMicros;
  {
    test::TStoreFolder f;
    f.Write("Corvel.dat", old);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = runChild(f);
    int status = 0;
    waitpid(pid, &status, 0);
    fullMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                     std::chrono::steady_clock::now() - start)
                     .count();
    bool complete = false;
    ASSERT_EQ(IdsOf(f.Read("Corvel.dat"), &complete), newIds);
  }
  std::mt19937 random(12345);
  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 50; ++round) {
    test::TStoreFolder f;
    f.Write("Corvel.dat", old);
    pid_t pid = runChild(f);
    usleep(static_cast<useconds_t>(random() % (fullMicros + 1)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    bool complete = false;
    std::set<std::string> ids = IdsOf(f.Read("Corvel.dat"), &complete);
    ASSERT_TRUE(complete) << "round " << round;
    ASSERT_TRUE(ids == oldIds || ids == newIds) << "round " << round << ": " << ids.size();
    (ids == oldIds ? sawOld : sawNew)++;
    if (f.Exists("Corvel.bak")) {
      ASSERT_EQ(IdsOf(f.Read("Corvel.bak"), &complete), oldIds);
      ASSERT_TRUE(complete);
    }
    // The next run starts from what the kill left and leaves no temporary file behind.
    const std::string left = f.Read("Corvel.dat");
    f.Open().reset();
    ASSERT_EQ(f.Read("Corvel.bak"), left) << "round " << round;
    ASSERT_FALSE(f.Exists("Corvel.dat.new") || f.Exists("Corvel.bak.new")) << "round " << round;
  }
  // Where the kills fell is left to chance here; the order of the disk steps that makes every
  // moment safe is tested step by step through the disk steps.
  RecordProperty("rounds_that_left_the_old_file", sawOld);
  RecordProperty("rounds_that_left_the_new_file", sawNew);
}

}  // namespace
}  // namespace corvel
