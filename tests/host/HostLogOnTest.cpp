// Log-on, re-log-on with "hello", leaving, and job numbers, as the program's scripts use them.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "host/Password.h"

namespace corvel::test {
namespace {

TEST(HostLogOn, PromptsAreWholeLinesAndTypedAheadAnswersAreTaken) {
  TTestHost host;
  TTestClient& c = host.Connect();
  std::vector<std::string> banner = c.Take();
  ASSERT_FALSE(banner.empty());
  EXPECT_EQ(banner.back(), " Enter User-ID  --->");
  // ID, password and the destination typed before any further prompt is read.
  c.Type("abc12345");
  c.Type("whatever");
  c.Type("do BANDA//7");
  std::vector<std::string> lines = c.Take();
  ASSERT_GE(lines.size(), 3u) << Dump(lines);
  EXPECT_EQ(lines[0], " Enter Password --->");
  EXPECT_EQ(lines[1].rfind(" All Rights Reserved", 0), 0u) << Dump(lines);
  int welcome = Find(lines, "*Welcome to CB Band ");
  ASSERT_GE(welcome, 0) << Dump(lines);
  EXPECT_EQ(Classify(lines[welcome]).kind, lkWelcome);
  EXPECT_EQ(c.Session().Id(), "ABC12345");  // the ID is taken in upper case
  EXPECT_EQ(c.Session().Place().channel, 7);
}

struct TBadLogOn {
  const char* name;
  const char* users;  // members file
  const char* id;
  const char* password;
};

class HostLogOnRefused : public ::testing::TestWithParam<TBadLogOn> {};

TEST_P(HostLogOnRefused, AsksAgainAndDropsAfterThreeTries) {
  TTestHost host;
  std::string users = GetParam().users;
  size_t mark = users.find("HASH");
  if (mark != std::string::npos) users.replace(mark, 4, host::HashPassword("right"));
  std::vector<std::string> errors;
  ASSERT_TRUE(host::ParseUsers(users, host.config, errors));
  TTestClient& c = host.Connect();
  for (int attempt = 0; attempt < 3; ++attempt) {
    c.Take();
    c.Type(GetParam().id);
    c.Type(GetParam().password);
    EXPECT_FALSE(c.Session().LoggedOn());
    std::vector<std::string> lines = c.Take();
    if (attempt < 2) {
      EXPECT_EQ(lines.back(), " Enter User-ID  --->") << Dump(lines);
      EXPECT_FALSE(c.Closed());
    }
  }
  EXPECT_TRUE(c.Closed());
  EXPECT_TRUE(host.world->Sessions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostLogOnRefused,
    ::testing::Values(TBadLogOn{"WrongPassword", "user ABC12345 HASH", "ABC12345", "wrong"},
                      TBadLogOn{"NotListedOnClosedHost", "closed\nuser ABC12345 HASH", "XYZ00001",
                                "right"},
                      TBadLogOn{"NotAnId", "", "AB123456", "x"},
                      TBadLogOn{"IdTooLong", "", "ABC123456", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostLogOn, MemberWithRightPasswordGetsItsHandle) {
  TTestHost host;
  std::vector<std::string> errors;
  ASSERT_TRUE(host::ParseUsers("closed\nuser ABC12345 " + host::HashPassword("right") + " hana",
                               host.config, errors));
  TTestClient& c = host.Connect();
  c.Type("ABC12345");
  c.Type("right");
  ASSERT_TRUE(c.Session().LoggedOn());
  EXPECT_EQ(c.Session().Handle(), "hana");
}

// The navigation's re-log-on: "hello", then the ID when the farewell line shows, the password
// when the user-ID prompt shows, and the destination after the log-on line.
TEST(HostLogOn, HelloScriptLogsOnAgainUnderAnotherId) {
  TTestHost host;
  TTestClient& other = host.Connect();
  other.LogOn("QRS00001");
  TTestClient& c = host.Connect();
  int firstJob = c.LogOn("ABC12345");
  c.Take();
  c.RunScript({{"", "hello"},
               {Sj("　ご利用誠にありがとうございました。"), "XYZ54321"},
               {" Enter User-ID  --->", "pass"},
               {" All Rights Reserved", "do BANDA//12"}});
  c.Type("/time");  // any line starts the script, as the log-on line does
  EXPECT_EQ(c.StepsLeft(), 0u) << Dump(c.All());
  EXPECT_EQ(c.Session().Id(), "XYZ54321");
  EXPECT_EQ(c.Session().Place().channel, 12);
  EXPECT_EQ(c.Session().Job(), firstJob);  // the number it gave up was free again
  EXPECT_EQ(host.world->ById("ABC12345").size(), 0u);
}

// The whole navigation from a fresh line: the engine logs on, the error log is mailed (long, so
// through "mexp"), "hello" logs on again under the user's own ID, and the destination path goes
// through the billing page into a conference as staff.
TEST(HostLogOn, NavigationScriptMailsTheLogLogsOnAgainAndEnters) {
  TTestHost host;
  host.config.forums[0].staff.insert("TAV00001");
  TTestClient& c = host.Connect();
  std::string mail = "to:inet:maker@example.com\rsub:Error log(Corvel)\rfrom:TAV00001";
  for (int i = 0; i < 350; ++i) mail += "\rError.log line " + std::to_string(i);
  mail += "\r/post";
  c.RunScript({{" Enter Password --->", "engine's password"},
               {" All Rights Reserved", "do mail/mexp/2/"},
               {Sj("本文"), mail},
               {Sj("－送信完了－"), "", true},
               {Sj("電子メール"), "hello"},
               {Sj("　ご利用誠にありがとうございました。"), "TAV00001"},
               {" Enter User-ID  --->", "pass"},
               {" All Rights Reserved", "do bill/2/go FCORVEL/rtc/3/2"}});
  c.Type("ABC12345");  // the engine's log-on macro
  EXPECT_EQ(c.StepsLeft(), 0u) << Dump(c.All());
  std::vector<TClassified> lines;
  for (const auto& l : c.All()) lines.push_back(Classify(l));
  EXPECT_TRUE(OfKind(lines, lkInputError).empty()) << "no mail line was refused";
  EXPECT_EQ(OfKind(lines, lkChargeConnection).size(), 1u);
  EXPECT_EQ(OfKind(lines, lkConferenceStart).size(), 1u);
  EXPECT_EQ(c.Session().Id(), "TAV00001");
  EXPECT_EQ(c.Session().Place(), (host::TPlace{host::TPlaceKind::Rt, "FCORVEL", 2}));
}

TEST(HostLogOn, OffEndsTheSessionAndFreesItsJob) {
  // In a channel a line without a slash is talk, so "off" ends the session at the top prompt.
  struct {
    const char* off;
    bool inChannel;
  } cases[] = {{"/off", true}, {"/bye", true}, {"off", false}, {"/off", false}};
  for (auto [off, inChannel] : cases) {
    TTestHost host;
    TTestClient& a = host.Connect();
    int job = inChannel ? a.Enter("ABC12345", "BANDA//1") : a.LogOn("ABC12345");
    a.Type(off);
    EXPECT_TRUE(a.Closed()) << off;
    EXPECT_EQ(host.world->ByJob(job), nullptr) << off;
    a.Take();
    a.Type("/users");
    EXPECT_TRUE(a.Take().empty()) << off;  // nothing more is said on a closed session
  }
}

// Job numbers: the lowest free one, so a number that a leaver had names the next comer.
TEST(HostLogOn, JobNumbersAreReusedAndPagesFollowTheNumber) {
  TTestHost host;
  TTestClient& a = host.Connect();
  TTestClient& b = host.Connect();
  TTestClient& c = host.Connect();
  EXPECT_EQ(a.Enter("AAA00001", "BANDA//1"), 1);
  EXPECT_EQ(b.Enter("BBB00002", "BANDA//1"), 2);
  EXPECT_EQ(c.Enter("CCC00003", "BANDA//1"), 3);
  b.Type("/off");
  TTestClient& d = host.Connect();
  EXPECT_EQ(d.Enter("DDD00004", "BANDA//1"), 2);
  a.Type("/page 2 are you there");
  std::vector<TClassified> got = d.TakeClassified(1);
  ASSERT_FALSE(OfKind(got, lkPage).empty());
  EXPECT_EQ(OfKind(got, lkPage)[0].id, "AAA00001");
  EXPECT_TRUE(b.Messages().empty());
}

}  // namespace
}  // namespace corvel::test
