// The ways into the places: "do " paths as the navigation builds them, the slash-less "go"
// and the prompts the patrol script waits for, and the chat rooms' own prompts.
#include <gtest/gtest.h>

#include "HostTestSupport.h"

namespace corvel::test {
namespace {

struct TPathCase {
  const char* name;
  const char* path;  // UTF-8, after "do "
  TLineKind arrival;
  host::TPlaceKind kind;
  int channel;
  const char* handle;  // expected handle afterwards ("" keeps the ID)
  bool staff = false;
};

class HostNavigation : public ::testing::TestWithParam<TPathCase> {};

TEST_P(HostNavigation, PathEndsInThePlaceWithItsArrivalNotice) {
  const TPathCase& p = GetParam();
  TTestHost host;
  host.config.forums[0].staff.insert("TAV00001");
  TTestClient& c = host.Connect();
  c.LogOn(p.staff ? "TAV00001" : "ABC12345");
  c.Take();
  c.Type(std::string("do ") + p.path);
  std::vector<TClassified> lines = c.TakeClassified();
  ASSERT_EQ(OfKind(lines, p.arrival).size(), 1u) << Dump(c.All());
  EXPECT_EQ(c.Session().Place().kind, p.kind);
  EXPECT_EQ(c.Session().Place().channel, p.channel);
  EXPECT_EQ(Utf(c.Session().Handle()), *p.handle ? p.handle : Utf(c.Session().Id()));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HostNavigation,
    ::testing::Values(
        TPathCase{"BandNoHandleNoChannel", "BANDA///", lkWelcome, host::TPlaceKind::Cb, 1, ""},
        TPathCase{"BandChannel", "BandB//12", lkWelcome, host::TPlaceKind::Cb, 12, ""},
        TPathCase{"BandHandleAndChannel", "BANDC/はなこ/30", lkWelcome, host::TPlaceKind::Cb, 30,
                  "はなこ"},
        // ソ ends in the byte 0x5C; the escaped slash is a slash of the handle.
        TPathCase{"HandleWithEscapedSlash", "BANDA/ソ\\/ラ//", lkWelcome, host::TPlaceKind::Cb, 1,
                  "ソ/ラ"},
        TPathCase{"BillBeforeBand", "bill/2/go BANDA//5", lkWelcome, host::TPlaceKind::Cb, 5, ""},
        TPathCase{"Conference", "FCORVEL/rtc//", lkConferenceStart, host::TPlaceKind::Rt, 1, ""},
        TPathCase{"ConferenceChannel", "fcorvel/rtc/2", lkConferenceStart, host::TPlaceKind::Rt, 2,
                  ""},
        TPathCase{"ConferenceAsStaff", "FCORVEL/rtc/3/2", lkConferenceStart, host::TPlaceKind::Rt,
                  2, "", true},
        TPathCase{"BillBeforeConference", "bill/2/go FCHAT/rtc//", lkConferenceStart,
                  host::TPlaceKind::Rt, 1, ""},
        TPathCase{"CreateRoom", "cr/2/2/雑談\\/部屋/1/1//", lkEnteredRoom, host::TPlaceKind::Cr, 1,
                  ""},
        TPathCase{"CreateRoomWithName", "CR/2/2/部屋/1/1/ソラ/", lkEnteredRoom,
                  host::TPlaceKind::Cr, 1, "ソラ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostNavigationPaths, ForumWithoutConferenceListsItsUsers) {
  TTestHost host;
  TTestClient& a = host.Connect();
  a.Enter("AAA00001", "FCORVEL/rtc//");
  TTestClient& b = host.Connect();
  b.LogOn("BBB00002");
  b.Take();
  b.Type("do FCORVEL/ust2");
  std::vector<TClassified> lines = b.TakeClassified();
  ASSERT_EQ(OfKind(lines, lkWhoHeader).size(), 1u) << Dump(b.All());
  std::vector<TClassified> rows = OfKind(lines, lkWhoRow);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, "AAA00001");
  EXPECT_FALSE(b.Session().Place().InPlace());

  // At the forum's menu the program pages without the slash; other commands work there too,
  // and the menu comes back after each.
  a.Take();
  b.Type("send AAA00001 from the menu");
  std::vector<TClassified> got = a.TakeClassified(1);
  ASSERT_EQ(OfKind(got, lkPage).size(), 1u) << Dump(a.All());
  EXPECT_EQ(got.back().line, "from the menu");
  EXPECT_EQ(b.Take().back(), "FORUM>");
  b.Type("/who AAA00001");
  EXPECT_EQ(OfKind(b.TakeClassified(), lkUserListRow).size(), 1u);
  b.Type("nonsense");
  std::vector<TClassified> error = b.TakeClassified();
  EXPECT_EQ(error[0].kind, lkInputError);
  EXPECT_EQ(error.back().line, "FORUM>");
  b.Type("6");
  b.Type("");
  EXPECT_EQ(b.Session().Place().kind, host::TPlaceKind::Rt);
}

TEST(HostNavigationPaths, BillShowsTheThreeChargeRows) {
  TTestHost host;
  host.config.yenPerMinute = 10;
  host.config.extraYenPerMinute = 3;
  TTestClient& c = host.Connect();
  c.LogOn("ABC12345");
  host.loop.Advance(125 * 1000);  // three started minutes
  c.Take();
  c.Type("do bill/2/");
  std::vector<TClassified> lines = c.TakeClassified();
  auto amount = [&](TLineKind kind) {
    std::vector<TClassified> rows = OfKind(lines, kind);
    EXPECT_EQ(rows.size(), 1u) << LineKindName(kind) << "\n" << Dump(c.All());
    return rows.empty() ? std::string() : rows[0].job;
  };
  EXPECT_EQ(amount(lkChargeMinutes), "000003");
  EXPECT_EQ(amount(lkChargeConnection), "000030");
  EXPECT_EQ(amount(lkChargeExtra), "000009");
}

TEST(HostNavigationPaths, UnknownPlaceAndEmptyPathAreReported) {
  TTestHost host;
  TTestClient& c = host.Connect();
  c.LogOn("ABC12345");
  c.Take();
  c.Type("do NOWHERE/1");
  EXPECT_GE(Find(c.Take(), Sj("－該当するサービスはありません－")), 0);
  c.Type("do /");
  EXPECT_EQ(Classify(c.Take()[0]).kind, lkNeedParameter);
  EXPECT_FALSE(c.Session().Place().InPlace());
}

// The room selection: the list of rooms (the conference list), the room number, the name.
TEST(HostChatRooms, NumberedRoomIsEnteredWithTheNamePromptAndOthersAreTold) {
  TTestHost host;
  TTestClient& owner = host.Connect();
  owner.Enter("AAA00001", "CR/2/2/お茶会/1/1/あや/");
  TTestClient& c = host.Connect();
  c.LogOn("BBB00002");
  c.Take();
  c.Type("do CR/2/1/");
  std::vector<TClassified> list = c.TakeClassified();
  ASSERT_EQ(OfKind(list, lkConferenceListHeader).size(), 1u) << Dump(c.All());
  std::vector<TClassified> rows = OfKind(list, lkConferenceListRow);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, "AAA00001");
  EXPECT_EQ(Utf(rows[0].line).find("お茶会") != std::string::npos, true);
  int room = ChannelNumber(rows[0].channel);
  ASSERT_GE(room, 1);

  c.RunScript({{Sj("ここでのあなたの名前を入れて下さい"), Sj("けん")}});
  c.Type(std::to_string(room));
  std::vector<TClassified> entered = c.TakeClassified();
  ASSERT_EQ(OfKind(entered, lkEnteredRoom).size(), 1u) << Dump(c.All());
  EXPECT_EQ(c.Session().Place().channel, room);

  std::vector<TClassified> seen = owner.TakeClassified(room);
  ASSERT_EQ(OfKind(seen, lkRoomEnter).size(), 1u) << Dump(owner.All());
  const TClassified enter = OfKind(seen, lkRoomEnter)[0];
  EXPECT_EQ(enter.id, "BBB00002");
  EXPECT_EQ(Utf(enter.text), "けん");
  EXPECT_EQ(ChannelNumber(enter.job), room);

  c.Type("/e");
  std::vector<TClassified> left = OfKind(owner.TakeClassified(room), lkRoomLeave);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, "BBB00002");

  // The last one out closes the room.
  owner.Type("/e");
  EXPECT_TRUE(host.world->Rooms().empty());
}

TEST(HostChatRooms, ChangeMovesBetweenRoomsAndRoomSendIsOneLine) {
  TTestHost host;
  TTestClient& a = host.Connect();
  a.Enter("AAA00001", "CR/2/2/one/1/1//");
  TTestClient& b = host.Connect();
  b.Enter("BBB00002", "CR/2/2/two/1/1//");
  int roomA = a.Session().Place().channel;
  b.Type("/change " + std::to_string(roomA));
  EXPECT_EQ(b.Session().Place().channel, roomA);
  EXPECT_EQ(host.world->Rooms().size(), 1u);  // "two" emptied and closed
  a.Take();
  b.Type("/send AAA00001 hello / there");
  std::vector<TClassified> got = OfKind(a.TakeClassified(roomA), lkPage);
  ASSERT_EQ(got.size(), 1u) << Dump(a.All());
  EXPECT_EQ(got[0].id, "BBB00002");
  EXPECT_EQ(got[0].text, "hello / there");
  EXPECT_EQ(got[0].channel, "Send");
  b.Type("/users all");
  std::vector<TClassified> rows = OfKind(b.TakeClassified(roomA), lkUserListRow);
  EXPECT_EQ(rows.size(), 2u);
  b.Type("/now");
  std::vector<TClassified> now = b.TakeClassified(roomA);
  ASSERT_EQ(OfKind(now, lkUserListHeader).size(), 1u);
  ASSERT_EQ(OfKind(now, lkUserListRow).size(), 1u);
  EXPECT_EQ(OfKind(now, lkUserListRow)[0].id, "BBB00002");
  EXPECT_EQ(ChannelNumber(OfKind(now, lkUserListRow)[0].channel), roomA);

  // A room of ten (size "1") takes no eleventh, by the room list or by "/change".
  for (int i = 0; i < 8; ++i)
    host.Connect().Enter("CCC0000" + std::to_string(i), "CR/2/1/" + std::to_string(roomA) + "//");
  TTestClient& late = host.Connect();
  late.Enter("DDD00001", "CR/2/2/three/1/1//");
  int roomC = late.Session().Place().channel;
  late.Take();
  late.Type("/change " + std::to_string(roomA));
  EXPECT_EQ(Utf(late.Take().at(0)), "－その部屋は満員です－");
  EXPECT_EQ(late.Session().Place().channel, roomC);
}

// The patrol script: from inside a channel, "/e" once per target, the slash-less "go" of the
// first target, then per target the waits and sends of the CB band or forum steps.
TEST(HostPatrol, ScriptVisitsBandsAndForumsToItsEnd) {
  TTestHost host;
  TTestClient& someone = host.Connect();
  someone.Enter("ZZZ99999", "BANDB//1");
  TTestClient& c = host.Connect();
  c.Enter("ABC12345", "BANDA//3");
  const std::string need = Sj("◆このコマンドはパラメーターが必要です◆");
  std::vector<TScriptStep> steps;
  std::vector<std::string> targets = {"BANDA", "FCORVEL", "BANDB", "FCHAT"};
  for (const auto& name : targets) {
    bool band = name.rfind("BAND", 0) == 0;
    steps.push_back({need, "/go " + name});
    if (band) {
      steps.push_back({Sj("ハンドルネーム"), ""});
      steps.push_back({Sj("チャンネル　(1から30まで)"), ""});
      steps.push_back({"*Welcome to CB Band ", "/ec off"});
    } else {
      steps.push_back({Sj("7:SYSOP 宛メール      8:オプション  E:終了"), "6"});
      steps.push_back({Sj("チャンネル  (1から2 まで)"), ""});
      steps.push_back({Sj("－リアルタイム会議開始 (終了:/E)－"), "/ec off"});
    }
    steps.push_back({"", "/u"});
    steps.push_back({"", "/g"});
  }
  steps.push_back({need, "/e"});
  const size_t total = steps.size();
  for (size_t i = 0; i < targets.size(); ++i) c.Type("/e");
  c.Take();
  c.RunScript(std::move(steps));
  c.Type("go BANDA");
  EXPECT_EQ(c.StepsLeft(), 0u) << "stopped after " << total - c.StepsLeft() << " steps\n"
                               << Dump(c.All());
  // The user listing of BANDB named the user met there.
  bool sawSomeone = false;
  for (const auto& l : c.All()) {
    TClassified r = Classify(l);
    sawSomeone = sawSomeone || (r.kind == lkUserListRow && r.id == "ZZZ99999");
  }
  EXPECT_TRUE(sawSomeone);
  EXPECT_FALSE(c.Session().Place().InPlace());
}

}  // namespace
}  // namespace corvel::test
