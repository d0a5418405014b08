#include <gtest/gtest.h>
#include <sys/stat.h>

#include "StoreFixture.h"
#include "data/PickEngine.h"

namespace corvel {
namespace {
using test::HandleLine;
using test::Rec;
using test::Sj;

class PickEngineTest : public ::testing::Test, public test::TStoreFolder {
 protected:
  std::vector<std::string> FoundIds(TPickData& store, const std::string& text) {
    std::vector<std::string> ids;
    store.FindNextData("");
    while (store.FindNextData(text)) ids.push_back(store.GetID());
    return ids;
  }
};

TEST_F(PickEngineTest, ReadingKeepsTheRecordsAsStoredAndFillsMissingDates) {
  Write("Corvel.dat",
        Rec("abc12345", HandleLine("Taro", "nick"), "memo one", "A") +
            Rec("XYZ00001", HandleLine("Hanako", ""), "", "K P202405032025 1 9M") +
            Rec("QQQ00002", std::string(45, 'h') + "tail", "m", "BA 2023 7 12023 712"));
  auto store = Open();
  EXPECT_TRUE(ui.BoxTexts().empty());
  EXPECT_EQ(store->GetDataCount(), 3);

  ASSERT_TRUE(store->FindData("abc12345"));
  EXPECT_EQ(store->GetID(), "abc12345");
  EXPECT_EQ(store->GetHandle(), "Taro");
  EXPECT_EQ(store->GetAlias(), "nick");
  EXPECT_EQ(store->GetMemo(), "memo one");
  EXPECT_EQ(store->GetGroup(), "A");
  EXPECT_FALSE(store->IsAutoRegist());
  EXPECT_FALSE(store->HasProfile());
  EXPECT_EQ(store->GetRegistDate(), "2026/12/24");
  EXPECT_EQ(store->GetUpdateDate(), "    /  /  ");

  ASSERT_TRUE(store->FindData("XYZ00001"));
  EXPECT_EQ(store->GetGroup(), "K");
  EXPECT_EQ(store->GroupMgr().GetGroupName('K'), Sj("ｸﾞﾙｰﾌﾟK"));
  EXPECT_FALSE(store->GroupMgr().GetGroupProperty('K'));
  EXPECT_TRUE(store->HasProfile());
  EXPECT_EQ(store->GetRegistDate(), "2024/ 5/ 3");
  EXPECT_EQ(store->GetUpdateDate(), "2025/ 1/ 9");

  ASSERT_TRUE(store->FindData("QQQ00002"));
  EXPECT_EQ(store->GetHandle(), std::string(40, 'h'));
  EXPECT_EQ(store->GetAlias(), "hhhhhtail");
  EXPECT_TRUE(store->IsAutoRegist());

  EXPECT_EQ(store->GetGroupDataCount('A'), 1);
  EXPECT_EQ(store->GetGroupDataCount('B'), 1);
  EXPECT_EQ(store->GetGroupDataCount('K'), 1);
  EXPECT_EQ(store->GetGroupDataCount('E'), 0);
}

TEST_F(PickEngineTest, AnUnknownIdReadsAsAnEmptyRecordOfGroupE) {
  auto store = Open();
  EXPECT_FALSE(store->FindData("ABC12345"));
  EXPECT_EQ(store->GetID(), "");
  EXPECT_EQ(store->GetGroup(), "E");
  EXPECT_FALSE(store->IsAutoRegist());
  EXPECT_FALSE(store->HasProfile());
  EXPECT_FALSE(store->FindData("not an id"));
}

TEST_F(PickEngineTest, FindNextDataEnumeratesAndSearchesIdHandleAliasAndMemo) {
  Write("Corvel.dat", Rec("AAA00001", HandleLine("Taro", ""), "", "A") +
                          Rec("BBB00002", HandleLine("x", Sj("ｔａｒｏ")), "", "A") +
                          Rec("CCC00003", HandleLine("y", ""), "met taro", "A") +
                          Rec("ddd00004", HandleLine("z", ""), "", "A"));
  auto store = Open();
  EXPECT_EQ(FoundIds(*store, " "),
            (std::vector<std::string>{"AAA00001", "BBB00002", "CCC00003", "ddd00004"}));
  EXPECT_FALSE(store->FindNextData(" "));
  EXPECT_EQ(FoundIds(*store, "taro"),
            (std::vector<std::string>{"AAA00001", "BBB00002", "CCC00003"}));
  EXPECT_EQ(FoundIds(*store, "ddd"), std::vector<std::string>{});  // IDs are not normalised
  EXPECT_EQ(FoundIds(*store, "00004"), std::vector<std::string>{"ddd00004"});
  EXPECT_FALSE(store->FindNextData(""));
  EXPECT_EQ(store->GetID(), "");
}

TEST_F(PickEngineTest, AddDataCreatesAndUpdatesRecordsAndTheirCounters) {
  auto store = Open();
  const std::vector<std::string> memo2{"line 1", "line 2"};
  store->AddData("ABC12345", "Taro", "nick", "memo", "B", true, true, &memo2, false, nullptr);
  store->AddData("XYZ00001", "Hanako", "", "", "Q", false, false, nullptr, false, nullptr);
  EXPECT_EQ(Read("Memo/ABC12345.txt"), "line 1\r\nline 2\r\n");
  EXPECT_EQ(store->GetGroupDataCount('B'), 1);
  EXPECT_EQ(store->GetGroupDataCount('E'), 1);  // Q is not defined

  ASSERT_TRUE(store->FindData("ABC12345"));
  EXPECT_EQ(store->GetHandle(), "Taro");
  EXPECT_EQ(store->GetAlias(), "nick");
  EXPECT_TRUE(store->IsAutoRegist());
  EXPECT_EQ(store->GetRegistDate(), "2026/12/24");
  EXPECT_EQ(store->GetUpdateDate(), "2026/12/24");

  // Known ID: the texts and columns 1-3 change, the memo file goes as no lines are given.
  store->AddData("ABC12345", "Taro2", "", "", "C", false, false, nullptr, false, nullptr);
  EXPECT_FALSE(Exists("Memo/ABC12345.txt"));
  EXPECT_EQ(store->GetGroupDataCount('B'), 0);
  EXPECT_EQ(store->GetGroupDataCount('C'), 1);
  EXPECT_EQ(store->GetDataCount(), 2);
  ASSERT_TRUE(store->FindData("ABC12345"));
  EXPECT_EQ(store->GetHandle(), "Taro2");
  EXPECT_EQ(store->GetGroup(), "C");

  store->ChangeGroup("ABC12345", "Z");  // not defined: E
  store->ChangePageStatus("ABC12345", true);
  store->ChangeGroup("NOP00000", "A");  // unknown IDs change nothing
  EXPECT_EQ(store->GetGroupDataCount('C'), 0);
  EXPECT_EQ(store->GetGroupDataCount('E'), 2);
  ASSERT_TRUE(store->FindData("ABC12345"));
  EXPECT_EQ(store->GetGroup(), "E");
  EXPECT_TRUE(store->IsAutoRegist());
}

TEST_F(PickEngineTest, TheMemoColumnAppearsOnlyOnceTheMemoIsRead) {
  const std::vector<std::string> memo2{"detail"};
  {
    auto store = Open();
    store->AddData("ABC12345", "h", "", "", "A", false, true, &memo2, false, nullptr);
    store->AddData("XYZ00001", "h", "", "", "A", false, true, &memo2, false, nullptr);
    ASSERT_TRUE(store->FindData("XYZ00001"));
    std::vector<std::string> lines{"stale"};
    store->GetMemo2Data(lines);
    EXPECT_EQ(lines, memo2);
    loop.Advance(24 * 3600 * 1000);  // the next day
    store->UpdateDate("XYZ00001");
  }
  EXPECT_EQ(Read("Corvel.dat"),
            Rec("ABC12345", HandleLine("h", ""), "", "A  2026122420261224") +
                Rec("XYZ00001", HandleLine("h", ""), "", "A  2026122420261225M"));
}

TEST_F(PickEngineTest, AReceivedProfileIsStoredOnceAndEachChangeOnTop) {
  auto store = Open();
  store->AddData("ABC12345", "h", "", "", "A", false, false, nullptr, false, nullptr);
  std::vector<std::string> lines{"name Taro", "hobby go"};
  store->AddProfileData("ABC12345", lines);
  const std::string first = "==[26/12/24 10:05:09]==\r\nname Taro\r\nhobby go\r\n";
  EXPECT_EQ(Read("Profile/ABC12345.txt"), first);
  EXPECT_EQ(lines.size(), 3u);

  lines = {"name Taro", "hobby go"};
  store->AddProfileData("ABC12345", lines);
  EXPECT_EQ(ui.BoxTexts(),
            std::vector<std::string>{"ABC12345" + Sj("のﾌﾟﾛﾌｨｰﾙは更新されていません")});
  EXPECT_EQ(Read("Profile/ABC12345.txt"), first);

  loop.Advance(60 * 1000);
  lines = {"name Taro"};  // a line fewer is a change too
  store->AddProfileData("ABC12345", lines);
  const std::string second = "==[26/12/24 10:06:09]==\r\nname Taro\r\n" + first;
  EXPECT_EQ(Read("Profile/ABC12345.txt"), second);
  lines = {"name Taro"};
  store->AddProfileData("ABC12345", lines);
  EXPECT_EQ(Read("Profile/ABC12345.txt"), second);
  EXPECT_EQ(ui.BoxTexts().size(), 2u);

  ASSERT_TRUE(store->FindData("ABC12345"));
  EXPECT_TRUE(store->HasProfile());
  std::vector<std::string> unknown{"x"};
  store->AddProfileData("XYZ00001", unknown);
  EXPECT_FALSE(Exists("Profile/XYZ00001.txt"));
}

TEST_F(PickEngineTest, ReadingTheSideFilesRefreshesTheirColumns) {
  Write("Corvel.dat", Rec("ABC12345", "h", "", "A P2024 1 12024 1 1M"));
  auto store = Open();
  ASSERT_TRUE(store->FindData("ABC12345"));
  std::vector<std::string> lines;
  store->GetProfileData(lines);
  store->GetMemo2Data(lines);
  EXPECT_TRUE(lines.empty());
  ASSERT_TRUE(store->FindData("ABC12345"));
  EXPECT_FALSE(store->HasProfile());
  store.reset();
  EXPECT_EQ(Read("Corvel.dat"), Rec("ABC12345", "h", "", "A  2024 1 12024 1 1 "));
}

TEST_F(PickEngineTest, AtExitAutoDeleteRecordsAndTheirSideFilesGo) {
  Write("Corvel.dat", Rec("AAA00001", "keep", "", "A P2024 1 12024 1 1M") +
                          Rec("EEE00002", "bin", "", "E P2024 1 12024 1 1M") +
                          Rec("FFF00003", "lower", "", "a   2024 1 12024 1 1"));
  for (const char* name :
       {"Profile/AAA00001.txt", "Memo/AAA00001.txt", "Profile/EEE00002.txt", "Memo/EEE00002.txt"}) {
    mkdir(File("Profile").c_str(), 0700);
    mkdir(File("Memo").c_str(), 0700);
    Write(name, "x\r\n");
  }
  const std::string asRead = Read("Corvel.dat");
  {
    auto store = Open();
    EXPECT_EQ(store->GetGroupDataCount('E'), 2);  // a record of no letter counts under E
    ASSERT_TRUE(store->FindData("FFF00003"));
    EXPECT_EQ(store->GetGroup(), "E");
    store->AddData("NEW00004", "new", "", "", "D", false, false, nullptr, false, nullptr);
  }
  EXPECT_EQ(Read("Corvel.bak"), asRead);
  EXPECT_EQ(Read("Corvel.dat"),
            Rec("AAA00001", "keep", "", "A P2024 1 12024 1 1M") +
                Rec("NEW00004", HandleLine("new", ""), "", "D  2026122420261224"));
  EXPECT_TRUE(Exists("Profile/AAA00001.txt"));
  EXPECT_TRUE(Exists("Memo/AAA00001.txt"));
  EXPECT_FALSE(Exists("Profile/EEE00002.txt"));
  EXPECT_FALSE(Exists("Memo/EEE00002.txt"));
  EXPECT_TRUE(Exists("CorvelGP.dat"));
}

TEST_F(PickEngineTest, WithoutRecordsNoDataFileIsWrittenAndOnlyTheBackupRemains) {
  {
    auto store = Open();
    EXPECT_TRUE(store->WriteAllData(File("copy.dat")));
    EXPECT_FALSE(Exists("copy.dat"));
    Write("Corvel.dat", Rec("AAA00001", "h", "", "A  2024 1 12024 1 1"));  // put there meanwhile
  }
  EXPECT_FALSE(Exists("Corvel.dat"));
  EXPECT_EQ(Read("Corvel.bak"), Rec("AAA00001", "h", "", "A  2024 1 12024 1 1"));
  auto store = Open();
  store->AddData("BBB00002", "b", "", "", "A", false, false, nullptr, false, nullptr);
  EXPECT_TRUE(store->WriteAllData(File("copy.dat")));  // one record is written
  EXPECT_EQ(Read("copy.dat").substr(0, 10), "BBB00002\r\n");
}

TEST_F(PickEngineTest, LineEndsInsideTextsCannotBreakTheDataFile) {
  {
    auto store = Open();
    store->AddData("ABC12345", "two\r\nlines", "al\nias", "memo\rhere", "A", false, false, nullptr,
                   false, nullptr);
    store->AddData("XYZ00001\r", "h", "", "", "A", false, false, nullptr, false, nullptr);
    store->AddData("handle", "h", "", "", "A", false, false, nullptr, false, nullptr);
    EXPECT_EQ(store->GetDataCount(), 1);
  }
  auto store = Open();
  EXPECT_TRUE(ui.BoxTexts().empty());
  ASSERT_TRUE(store->FindData("ABC12345"));
  EXPECT_EQ(store->GetHandle(), "two  lines");
  EXPECT_EQ(store->GetAlias(), "al ias");
  EXPECT_EQ(store->GetMemo(), "memo here");
}

TEST_F(PickEngineTest, TheStoreHoldsAtMost65536Records) {
  auto store = Open();
  char id[16];
  for (int i = 0; i < TPickData::kMaxRecords; ++i) {
    std::snprintf(id, sizeof id, "A%c%c%05d", 'A' + i / 65536, 'A' + i % 26, i);
    store->AddData(id, "h", "", "", "A", false, false, nullptr, false, nullptr);
  }
  EXPECT_EQ(store->GetDataCount(), TPickData::kMaxRecords);
  store->AddData("ZZZ00001", "h", "", "", "A", false, false, nullptr, false, nullptr);
  EXPECT_EQ(store->GetDataCount(), TPickData::kMaxRecords);
  EXPECT_FALSE(store->FindData("ZZZ00001"));
  EXPECT_TRUE(store->FindData("AAA00000"));
  std::snprintf(id, sizeof id, "A%c%c%05d", 'A', 'A' + 65535 % 26, 65535);
  EXPECT_TRUE(store->FindData(id));
}

}  // namespace
}  // namespace corvel
