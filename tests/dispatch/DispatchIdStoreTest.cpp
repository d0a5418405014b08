// The dispatcher with the real ID record store: what it reads from the records, and what the
// lines make it write, as the data and side files show once the store is saved at exit.
#include <gtest/gtest.h>

#include <memory>

#include "data/PickDataIds.h"
#include "Sjis.h"
#include "TempDir.h"
#include "Transcript.h"
#include "data/PickEngine.h"

namespace corvel {
namespace {
using test::Sj;

std::string Rec(const std::string& id, std::string handle, const std::string& attribute) {
  handle.resize(40, ' ');
  return id + "\r\n" + handle + "\r\n\r\n" + attribute + "\r\n";
}

const std::string kSendTail = "  のユーザーからのメッセージです－";

class DispatchIdStore : public ::testing::Test {
 protected:
  DispatchIdStore() {
    test::WriteFile(dir.File("Corvel.dat"), asRead);
    store = std::make_unique<TPickData>(folder, storeUi, storeLoop);
    ids = std::make_unique<TPickDataIds>(*store);
    t = std::make_unique<test::TTranscript>(test::TTranscript::DefaultLog(), ids.get());
    t->input.CurrentChannel = 3;
  }
  // Saves the store as the program's exit does and gives the new data file.
  std::string SaveAndRead() {
    store.reset();
    return test::ReadFile(dir.File("Corvel.dat"));
  }

  const std::string asRead = Rec("ABC12345", Sj("はな"), "C  2024 1 12024 1 1") +
                             Rec("EEE00005", "bin", "E  2024 1 12024 1 1") +
                             Rec("FFF00006", "friend", "A  2024 1 12024 1 1");
  test::TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices storeUi;
  FakeEventLoop storeLoop{{2026, 12, 24, 10, 0, 0, 0, 4}};
  std::unique_ptr<TPickData> store;
  std::unique_ptr<TPickDataIds> ids;
  std::unique_ptr<test::TTranscript> t;
};

TEST_F(DispatchIdStore, ListingRowsShowRecordsAndAutoGetStoresNewIds) {
  t->mainState.AutoGet = true;
  t->mainState.AutoGetGroup = "B";
  const std::string known = "  5    12 ABC12345 hana";
  t->Recv(known);
  EXPECT_TRUE(t->Has({"main.DrawLine(ABC12345,  5,0, 12,C,hana,はな)",
                      "etc1: " + known + std::string(40 - known.size(), ' ') + " C はな"}));
  t->Recv("  6    12 NEW00001 newbie");
  EXPECT_TRUE(t->Has({"main.DrawLine(NEW00001,  6,0, 12,B,newbie,newbie)"}));
  ASSERT_TRUE(store->FindData("NEW00001"));
  EXPECT_EQ(store->GetHandle(), "newbie");
  EXPECT_EQ(store->GetGroup(), "B");
  // Talk of an unknown ID registers nothing.
  t->Recv("(12,NEW00002,x)hi");
  EXPECT_FALSE(store->FindData("NEW00002"));

  const std::string saved = SaveAndRead();
  EXPECT_NE(saved.find(Rec("NEW00001", "newbie", "B  2026122420261224")), std::string::npos);
  EXPECT_EQ(test::ReadFile(dir.File("Corvel.bak")), asRead);
}

TEST_F(DispatchIdStore, PagesRefreshTheSenderAndRemoteAuthorityFollowsTheGroup) {
  t->Recv("  FFF00006" + kSendTail);
  t->Recv("corvel_check");
  EXPECT_TRUE(t->Has({"send: /send FFF00006 【コルベルより】リモートオフの権限があります"}));
  t->Recv("  EEE00005" + kSendTail);
  t->Recv("CORVEL_OFF");
  EXPECT_TRUE(t->Has({"send: /send EEE00005 【コルベルより】リモートオフの権限がありません",
                      "etc4: ☆遠隔操作の自動切断をキャンセルしました。（権限なし）"}));
  EXPECT_FALSE(t->input.AutoOffEnabled);

  // The sender's update date is today's; the recycle bin's record is purged at exit.
  EXPECT_EQ(SaveAndRead(), Rec("ABC12345", Sj("はな"), "C  2024 1 12024 1 1 ") +
                               Rec("FFF00006", "friend", "A  2024 1 120261224 "));
}

TEST_F(DispatchIdStore, ACapturedProfileIsStoredOnConfirmation) {
  t->input.ProfileWanted = true;
  t->input.ProfileID = "ABC12345";
  t->Recv("name hana");
  t->Recv("hobby go");
  t->Recv("◆このコマンドはパラメーターが必要です◆");
  EXPECT_TRUE(t->Has(
      {"etc5: name hana", "etc5: hobby go", "box: ABC12345のﾌﾟﾛﾌｨｰﾙを登録／追加しますか？"}));
  EXPECT_EQ(test::ReadFile(dir.File("Profile/ABC12345.txt")),
            "==[26/12/24 10:00:00]==\r\nname hana\r\nhobby go\r\n");
  ASSERT_TRUE(store->FindData("ABC12345"));
  EXPECT_TRUE(store->HasProfile());

  // The same profile again: the store says so and keeps the file.
  t->input.ProfileWanted = true;
  t->input.ProfileBuffer.clear();
  t->Recv("name hana");
  t->Recv("hobby go");
  t->Recv("◆このコマンドはパラメーターが必要です◆");
  EXPECT_EQ(storeUi.BoxTexts(),
            std::vector<std::string>{"ABC12345" + Sj("のﾌﾟﾛﾌｨｰﾙは更新されていません")});
  EXPECT_NE(SaveAndRead().find(Rec("ABC12345", Sj("はな"), "C P2024 1 12024 1 1 ")),
            std::string::npos);
}

}  // namespace
}  // namespace corvel
