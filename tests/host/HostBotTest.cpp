// The host's configuration files and its scripted users, run on the fake clock.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "host/HostBot.h"

namespace corvel::test {
namespace {

TEST(HostConfig, ShippedConfigurationIsRead) {
  std::string text, error;
  ASSERT_TRUE(host::ReadTextFile(NIFTY_HOST_CONFIG, text, error)) << error;
  host::THostConfig config;
  std::vector<std::string> errors;
  EXPECT_TRUE(host::ParseHostConfig(text, config, errors)) << ::testing::PrintToString(errors);
  EXPECT_NE(config.Forum("FCORVEL"), nullptr);
  EXPECT_TRUE(config.Forum("FCORVEL")->staff.count("TAV00001"));
  ASSERT_GE(config.bots.size(), 3u);
  for (const auto& b : config.bots) {
    EXPECT_FALSE(b.place.empty()) << b.id;
    EXPECT_FALSE(b.says.empty()) << b.id;
  }
}

TEST(HostConfig, BadLinesAreNamedByNumberAndTheRestIsRead) {
  struct {
    const char* text;
    const char* error;  // the start of the one message
  } cases[] = {
      {"page-rows 20\npage-rows 0", "2: page-rows needs one number"},
      {"yen-per-minute -3", "1: yen-per-minute needs one number"},
      {"forum", "1: forum needs a code"},
      {"forum BANDA Band", "1: forum code BANDA is taken"},
      {"forum FONE a\nforum fone b", "2: forum code FONE is taken"},
      {"staff ABC12345", "1: staff outside a forum"},
      {"forum FONE a\n  staff ABC1234", "2: not a member ID: ABC1234"},
      {"bot BOT1", "1: bot needs a member ID"},
      {"bot BOT00001\n place BANDA 1000", "2: bad channel"},
      {"bot BOT00001\n place BANDA\n talk 9 3", "3: talk needs MIN MAX seconds"},
      {"bot BOT00001\n place BANDA\n colour red", "3: unknown bot setting: colour"},
      {"bot BOT00001\n handle x", "bot BOT00001 has no place"},
      {"bot BOT00001\n place FNONE 1", "bot BOT00001: no place FNONE"},
      {"listen 0.0.0.0:23", "1: unknown setting: listen"},
  };
  for (const auto& c : cases) {
    host::THostConfig config;
    std::vector<std::string> errors;
    EXPECT_FALSE(host::ParseHostConfig(c.text, config, errors)) << c.text;
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
  }
  host::THostConfig config;
  std::vector<std::string> errors;
  EXPECT_FALSE(host::ParseUsers(
      "user ABC12345\nprofile XYZ00001 hi\nuser XYZ00001 - x\nuser DEF00001 secret", config,
      errors));
  EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
  EXPECT_EQ(config.User("DEF00001"), nullptr);  // a password in the clear is refused
  EXPECT_NE(config.User("XYZ00001"), nullptr);  // the good line is kept
  EXPECT_EQ(config.User("ABC12345"), nullptr);
}

// A bot with short times, so that a few simulated minutes show its whole life.
host::TBotDef QuickBot() {
  host::TBotDef b;
  b.id = "BOT00001";
  b.handle = Sj("はなこ");
  b.handles = {Sj("花子")};
  b.place = "BANDA";
  b.channel = 1;
  b.says = {Sj("こんばんは"), "hello"};
  b.replies = {Sj("はーい")};
  b.pages = {Sj("よろしく")};
  b.talk = {2000, 5000};
  b.page = {10000, 20000};
  b.stay = {60000, 90000};
  b.away = {10000, 20000};
  return b;
}

// Everything a member in the bot's channel saw in `minutes` of simulated time.
std::vector<std::string> Watch(std::uint64_t seed, int minutes) {
  TTestHost host;
  host.config.bots = {QuickBot()};
  host.Open();
  TTestClient& member = host.Connect();
  member.Enter("ABC12345", "BANDA//1");
  host::THostBot bot(*host.world, host.config.bots[0], seed);
  bot.Start();
  for (int s = 0; s < minutes * 60; ++s) host.loop.Advance(1000);
  return member.All();
}

TEST(HostBots, SameSeedSameClockSameDoings) {
  std::vector<std::string> first = Watch(7, 5);
  EXPECT_EQ(Watch(7, 5), first);
  EXPECT_NE(Watch(8, 5), first);
  size_t talk = 0;
  for (const auto& l : first) talk += Classify(l, 1).kind == lkTalkNoID;
  EXPECT_GT(talk, 20u) << Dump(first);
}

TEST(HostBots, TalkPagesAnswersLeavesAndComesBackUnderAnotherJob) {
  TTestHost host;
  host.config.bots = {QuickBot()};
  host.Open();
  TTestClient& member = host.Connect();
  member.Enter("ABC12345", "BANDA//1");
  host::THostBot bot(*host.world, host.config.bots[0], 1);
  bot.Start();
  host.loop.Advance(5000);
  ASSERT_TRUE(bot.Online());
  const int firstJob = bot.Job();
  EXPECT_EQ(host.world->ByJob(firstJob)->Place().channel, 1);

  // It talks in its channel and pages the member on its own.
  host.loop.Advance(25000);
  std::vector<TClassified> seen = member.TakeClassified(1);
  std::vector<TClassified> talk = OfKind(seen, lkTalkNoID);
  ASSERT_FALSE(talk.empty()) << Dump(member.All());
  std::vector<TClassified> pages = OfKind(seen, lkPage);
  ASSERT_FALSE(pages.empty()) << Dump(member.All());
  EXPECT_EQ(pages[0].id, "BOT00001");
  EXPECT_EQ(pages[0].job, std::to_string(firstJob));

  // A page to it is answered a little later.
  member.Type("/page " + std::to_string(firstJob) + " hi");
  host.loop.Advance(4000);
  bool answered = false;
  for (const auto& m : member.Messages()) answered = answered || m.text == Sj("はーい");
  EXPECT_TRUE(answered);
  // It leaves after its stay; someone takes its job number meanwhile; it comes back.
  while (bot.Online()) host.loop.Advance(1000);
  TTestClient& other = host.Connect();
  EXPECT_EQ(other.LogOn("XYZ00001"), firstJob);
  while (!bot.Online()) host.loop.Advance(1000);
  EXPECT_NE(bot.Job(), firstJob);
  host.loop.Advance(1000);
  EXPECT_EQ(host.world->ById("BOT00001").size(), 1u);
  EXPECT_EQ(host.world->ById("BOT00001")[0]->Place().kind, host::TPlaceKind::Cb);
}

// A member's program away answers every page on its own: the bot answers a member at most once
// a minute, and never what a program sent on its own.
TEST(HostBots, AnswersNoAutomaticReplyAndOneAMinuteAtMost) {
  TTestHost host;
  host::TBotDef def = QuickBot();
  def.pages.clear();  // only its answers reach the member
  def.stay = {3600000, 3600000};
  host.config.bots = {def};
  host.Open();
  TTestClient& member = host.Connect();
  member.Enter("ABC12345", "BANDA//1");
  host::THostBot bot(*host.world, host.config.bots[0], 1);
  bot.Start();
  host.loop.Advance(5000);
  ASSERT_TRUE(bot.Online());
  const std::string page = "/page " + std::to_string(bot.Job()) + " ";
  auto answers = [&] {
    return std::count_if(member.Messages().begin(), member.Messages().end(),
                         [](const host::TPrivateMessage& m) { return m.text == Sj("はーい"); });
  };
  member.Type(page + "hi");
  host.loop.Advance(4000);
  EXPECT_EQ(answers(), 1);
  member.Type(page + "hi again");
  host.loop.Advance(4000);
  EXPECT_EQ(answers(), 1);
  host.loop.Advance(60000);
  member.Type(page + "【コルベルより】Ver1.39n13");
  member.Type(page + "(Page:taro) ただいま離席してます。（自動返信）");
  host.loop.Advance(4000);
  EXPECT_EQ(answers(), 1);
  member.Type(page + "hi");
  host.loop.Advance(4000);
  EXPECT_EQ(answers(), 2);
}

// Bots in the chat rooms and the conferences walk their own paths: a room opened under a title
// with a slash, a conference entered through the staff menu.
TEST(HostBots, RoomAndConferenceBotsReachTheirPlaces) {
  TTestHost host;
  host::TBotDef room = QuickBot();
  room.id = "BOT00002";
  room.place = "CR";
  room.room = Sj("雑談/部屋");
  host::TBotDef forum = QuickBot();
  forum.id = "BOT00003";
  forum.place = "FCORVEL";
  forum.channel = 2;
  host.config.bots = {room, forum};
  host.config.forums[0].staff.insert("BOT00003");
  host.Open();
  host::THostBot a(*host.world, host.config.bots[0], 3), b(*host.world, host.config.bots[1], 4);
  a.Start();
  b.Start();
  host.loop.Advance(6000);
  ASSERT_TRUE(a.Online() && b.Online());
  const auto& rooms = host.world->Rooms();
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms.begin()->second.title, Sj("雑談/部屋"));
  EXPECT_EQ(host.world->ByJob(a.Job())->Place().kind, host::TPlaceKind::Cr);
  EXPECT_EQ(host.world->ByJob(b.Job())->Place(),
            (host::TPlace{host::TPlaceKind::Rt, "FCORVEL", 2}));
}

}  // namespace
}  // namespace corvel::test
