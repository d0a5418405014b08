// The chat commands in a place, their answers read back through the classifier.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostForms.h"
#include "HostTestSupport.h"

namespace corvel::test {
namespace {

long long JobOf(const TClassified& row) {
  long long v = -1;
  std::string digits = row.job;
  digits.erase(0, digits.find_first_not_of(' '));
  return ParseDecimal(digits, v) ? v : -1;
}

class HostCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    host.config.pageRows = 3;
    a = &host.Connect();
    b = &host.Connect();
    jobA = a->Enter("AAA00001", "BANDA/hana/12");
    jobB = b->Enter("BBB00002", "BANDA/taro/12");
  }
  std::vector<TClassified> Answer(TTestClient& c, std::string_view line) {
    c.Take();
    c.Type(line);
    return c.TakeClassified(12);
  }
  TTestHost host;
  TTestClient* a = nullptr;
  TTestClient* b = nullptr;
  int jobA = 0, jobB = 0;
};

TEST_F(HostCommands, JobAndWhoAnswerWithTheUserListingRow) {
  for (const char* line : {"/job", "/j", "/who BBB00002", "/w bbb00002"}) {
    std::vector<TClassified> got = Answer(*b, line);
    ASSERT_EQ(got.size(), 2u) << line << "\n" << Dump(b->All());
    EXPECT_EQ(got[0].kind, lkUserListHeader) << line;
    EXPECT_EQ(got[1].kind, lkUserListRow) << line;
    EXPECT_EQ(JobOf(got[1]), jobB) << line;
    EXPECT_EQ(got[1].channel, "12") << line;
    EXPECT_EQ(got[1].id, "BBB00002") << line;
    EXPECT_EQ(got[1].text, "taro") << line;
  }
  EXPECT_EQ(Answer(*a, "/who")[0].kind, lkNeedParameter);
  EXPECT_EQ(Utf(Answer(*a, "/who QQQ11111")[0].line), "－該当する利用者はいません－");

  // Outside a place a user listing row would have no channel: "/job" gives the ID listing.
  Answer(*b, "/e");
  std::vector<TClassified> top = Answer(*b, "/job");
  ASSERT_EQ(top.size(), 3u) << Dump(b->All());  // header, row, the top prompt
  EXPECT_EQ(top[0].kind, lkWhoHeader);
  EXPECT_EQ(top[1].kind, lkWhoRow);
  EXPECT_EQ(top[1].id, "BBB00002");
  EXPECT_EQ(top[1].text, "taro");
}

TEST_F(HostCommands, UsersListingsArePagedAtTheMorePrompt) {
  std::vector<TTestClient*> more;
  for (int i = 0; i < 3; ++i) {
    more.push_back(&host.Connect());
    more.back()->Enter("CCC0000" + std::to_string(i), i == 2 ? "BANDA//5" : "BANDA//12");
  }
  std::vector<TClassified> first = Answer(*a, "/users");
  ASSERT_EQ(first.size(), 5u) << Dump(a->All());  // header, 3 rows, the prompt
  EXPECT_EQ(first[0].kind, lkUserListHeader);
  EXPECT_EQ(OfKind(first, lkUserListRow).size(), 3u);
  EXPECT_EQ(first[4].kind, lkMorePrompt);
  std::vector<TClassified> rest = Answer(*a, "");
  EXPECT_EQ(OfKind(rest, lkUserListRow).size(), 2u);
  EXPECT_TRUE(OfKind(rest, lkMorePrompt).empty());

  // At the prompt any other line ends the listing and is a command: the program's "/ec o".
  Answer(*a, "/users");
  std::vector<TClassified> ended = Answer(*a, "/ec o");
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].kind, lkInputError);

  EXPECT_EQ(OfKind(Answer(*a, "/users 5"), lkUserListRow).size(), 1u);
  std::vector<TClassified> talk = Answer(*a, "/users talk");
  EXPECT_EQ(talk.size(), 1u);  // header only: nobody in TALK
  EXPECT_EQ(Answer(*a, "/users 31")[0].kind, lkInputError);

  // At the top prompt the prompt comes again once the listing ends, by its last part or by "E".
  Answer(*a, "/e");
  for (const char* end : {"", "E"}) {
    Answer(*a, "users");
    std::vector<TClassified> after = Answer(*a, end);
    ASSERT_FALSE(after.empty()) << end;
    EXPECT_EQ(Utf(after.back().line), "＞") << end;
  }
}

TEST_F(HostCommands, IdListingHasHeaderAndRows) {
  std::vector<TClassified> got = Answer(*a, "/ust2");
  ASSERT_EQ(got.size(), 3u) << Dump(a->All());
  EXPECT_EQ(got[0].kind, lkWhoHeader);
  EXPECT_EQ(got[1].kind, lkWhoRow);
  EXPECT_EQ(got[1].id, "AAA00001");
  EXPECT_EQ(got[1].text, "hana");
  EXPECT_EQ(got[2].id, "BBB00002");
}

TEST_F(HostCommands, PagesAndSendsCarryTheTypedTextAsBody) {
  const std::string text = Sj("今晩は  /ソ\\ end ");
  a->Take();
  b->TypeRaw("/page " + std::to_string(jobA) + " " + text);
  std::vector<TClassified> got = a->TakeClassified(12);
  ASSERT_EQ(got.size(), 2u) << Dump(a->All());
  EXPECT_EQ(got[0].kind, lkPage);
  EXPECT_EQ(JobOf(got[0]), jobB);
  EXPECT_EQ(got[0].id, "BBB00002");
  EXPECT_EQ(got[0].channel, "Page");
  EXPECT_EQ(got[1].kind, lkNone);
  EXPECT_EQ(got[1].line, text);

  b->TypeRaw("/send AAA00001 " + text);
  got = a->TakeClassified(12);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, lkPage);
  EXPECT_EQ(got[0].id, "BBB00002");
  EXPECT_EQ(got[0].channel, "Send");
  EXPECT_EQ(got[1].line, text);

  // Outside a channel every line is a command: "send ID text".
  b->Type("/e");
  b->TypeRaw("send AAA00001 " + text);
  got = a->TakeClassified(12);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].line, text);

  EXPECT_EQ(Answer(*b, "/page 12")[0].kind, lkNeedParameter);
  EXPECT_EQ(Utf(Answer(*b, "/page 99 hi")[0].line), "－該当するＪＯＢはありません－");
}

TEST_F(HostCommands, NoPageAndNoSendRefuseUntilToggledBack) {
  Answer(*a, "/nopage");
  EXPECT_EQ(Utf(Answer(*b, "/page " + std::to_string(jobA) + " x")[0].line),
            "－相手は受信拒否中です－");
  Answer(*a, "/nosend");
  EXPECT_EQ(Utf(Answer(*b, "/send AAA00001 x")[0].line), "－相手は受信拒否中です－");
  Answer(*a, "/nopage");
  Answer(*a, "/nosend off");
  a->Take();
  b->Type("/page " + std::to_string(jobA) + " x");
  b->Type("/send AAA00001 y");
  EXPECT_EQ(OfKind(a->TakeClassified(12), lkPage).size(), 2u);
}

TEST_F(HostCommands, ProfileThenBareCommandEndsWithTheParameterNotice) {
  std::vector<std::string> errors;
  ASSERT_TRUE(
      host::ParseUsers("user BBB00002 - taro\nprofile BBB00002 line one\n"
                       "profile BBB00002 line two",
                       host.config, errors));
  a->Take();
  a->Type("/profile BBB00002");
  a->Type("/who");
  std::vector<TClassified> got = a->TakeClassified(12);
  ASSERT_EQ(got.size(), 3u) << Dump(a->All());
  EXPECT_EQ(got[0].line, "line one");
  EXPECT_EQ(got[1].line, "line two");
  EXPECT_EQ(got[2].kind, lkNeedParameter);
  a->Type("/profile AAA00001");
  a->Type("/who");
  got = a->TakeClassified(12);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(Utf(got[0].line), "－該当する利用者のプロフィールはありません－");
  EXPECT_EQ(got[1].kind, lkNeedParameter);
}

TEST_F(HostCommands, TalkLinesFollowIdModeEchoScrambleAndMonitor) {
  b->Take();
  a->Type("hello all");
  std::vector<TClassified> got = b->TakeClassified(12);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, lkTalkNoID);
  EXPECT_EQ(got[0].text, "hana");
  EXPECT_EQ(got[0].channel, "12");

  Answer(*b, "/id on");
  a->Type("again");
  got = b->TakeClassified(12);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, lkTalk);
  EXPECT_EQ(got[0].id, "AAA00001");

  // The speaker's own line comes back like everyone's; "/echo off" ("/ec off") ends only the
  // echo of typed characters, which a line client never sees.
  a->Take();
  a->Type("mine");
  EXPECT_EQ(a->Take().size(), 1u);
  Answer(*a, "/ec off");
  a->Type("mine again");
  got = a->TakeClassified(12);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, lkTalkNoID);
  EXPECT_EQ(got[0].text, "hana");

  // Scramble: readable with the same code only; the listing marks the channel with S.
  TTestClient& c = host.Connect();
  c.Enter("CCC00003", "BANDA//12");
  Answer(*a, "/scramble k1");
  Answer(c, "/scramble k1");
  b->Take();
  a->Type("secret words");
  EXPECT_EQ(b->Take()[0].find("secret"), std::string::npos);
  EXPECT_NE(c.Take()[0].find("secret words"), std::string::npos);
  std::vector<TClassified> row = OfKind(Answer(*b, "/who AAA00001"), lkUserListRow);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].channel, "12S");
  Answer(*a, "/unscramble");
  EXPECT_EQ(OfKind(Answer(*b, "/who AAA00001"), lkUserListRow)[0].channel, "12");

  // Monitor: another channel's talk reaches the monitoring user.
  c.Type("/channel 5");
  Answer(*b, "/mon 5");
  b->Take();
  c.Type("from five");
  got = b->TakeClassified(12);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].channel, "5");
  Answer(*b, "/unm");
  c.Type("unheard");
  EXPECT_TRUE(b->Take().empty());
}

// A talk line names its speaker by the channel, the ID with "/id on", and the handle up to ")":
// no handle and no byte of the text may make it read as someone else's.
TEST_F(HostCommands, TalkLinesNameTheirSpeakerWhateverTheHandleAndBytes) {
  struct {
    std::vector<std::string> set;  // the lines that set the handle
    const char* handle;
  } cases[] = {{{"/handle CCC00003,x"}, "CCC00003，x"},
               {{"/name a)b"}, "a）b"},
               {{"/handle ))))))))))"}, "））））））））"},  // cut to 16 bytes
               {{"/e", "do BANDA/ZZZ99999,/12"}, "ZZZ99999，"}};
  for (const auto& c : cases) {
    for (const std::string& line : c.set) a->Type(line);
    b->Take();
    a->Type("hi");
    std::vector<TClassified> got = b->TakeClassified(12);
    ASSERT_EQ(got.size(), 1u) << c.set[0] << "\n" << Dump(b->All());
    EXPECT_EQ(got[0].kind, lkTalkNoID) << c.set[0];
    EXPECT_EQ(Utf(got[0].text), c.handle) << c.set[0];
  }
  // 0xFF starts a telnet command on the engine's line: never relayed (nor the control byte).
  b->Take();
  a->TypeRaw("p\xFF\xFA\x18q\xFF\xF0");
  EXPECT_EQ(b->Take(), std::vector<std::string>{Sj("(12,ZZZ99999，) ") + "p\xFAq\xF0"});
}

TEST_F(HostCommands, TalkPairsTalkAloneUntilBreak) {
  TTestClient& c = host.Connect();
  c.Enter("CCC00003", "BANDA//12");
  a->Type("/talk " + std::to_string(jobB));
  b->Type("/talk " + std::to_string(jobA));
  c.Take();
  b->Take();
  a->Type("just us");
  std::vector<TClassified> got = b->TakeClassified(-5);
  ASSERT_EQ(got.size(), 1u) << Dump(b->All());
  EXPECT_EQ(got[0].channel, "TALK");
  EXPECT_TRUE(c.Take().empty());
  EXPECT_EQ(OfKind(Answer(c, "/users talk"), lkUserListRow).size(), 2u);
  a->Type("/break");
  EXPECT_EQ(a->Session().Place().channel, 12);
  EXPECT_EQ(Answer(c, "/talk")[0].kind, lkNeedParameter);
}

TEST_F(HostCommands, HandleChannelTimeAndErrors) {
  Answer(*a, "/handle hanako");
  EXPECT_EQ(OfKind(Answer(*a, "/job"), lkUserListRow)[0].text, "hanako");
  Answer(*a, "/channel 7");
  EXPECT_EQ(OfKind(Answer(*a, "/job"), lkUserListRow)[0].channel, "7");
  EXPECT_EQ(Utf(Answer(*a, "/c 31")[0].line), "－そのチャンネルには移動できません－");

  host.loop.Advance(125 * 1000 + 400);
  std::vector<TClassified> t = Answer(*a, "/time");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, lkUsageTime);
  EXPECT_EQ(t[0].id, "2");
  long long seconds = -1;
  EXPECT_TRUE(ParseDecimal(t[0].text, seconds));
  EXPECT_EQ(seconds, 5);

  struct {
    const char* line;
    TLineKind kind;
  } cases[] = {{"/xyzzy", lkInputError},    {"/ec o", lkInputError},
               {"/id maybe", lkInputError}, {"/g", lkNeedParameter},
               {"/echo", lkNeedParameter},  {"/handle", lkNeedParameter},
               {"/mon", lkNeedParameter},   {"/send BBB00002", lkNeedParameter}};
  for (auto& c : cases) {
    std::vector<TClassified> got = Answer(*a, c.line);
    ASSERT_EQ(got.size(), 1u) << c.line;
    EXPECT_EQ(got[0].kind, c.kind) << c.line;
  }
  Answer(*a, "/e");
  EXPECT_FALSE(a->Session().Place().InPlace());
}

TEST_F(HostCommands, ConferenceListOfAForum) {
  a->Type("/go FCORVEL");
  a->Type("6");
  a->Type("2");
  std::vector<TClassified> got = Answer(*a, "/list");
  ASSERT_EQ(got.size(), 2u) << Dump(a->All());
  EXPECT_EQ(got[0].kind, lkConferenceListHeader);
  EXPECT_EQ(got[1].kind, lkConferenceListRow);
  EXPECT_EQ(got[1].id, "AAA00001");
  EXPECT_EQ(ChannelNumber(got[1].channel), 2);
}

// The mail the navigation sends during log-on: the body prompt, the lines, "/post".
TEST_F(HostCommands, MailPathPostsAndTheMemberReadsIt) {
  a->Type("/e");
  a->Take();
  a->Type("do mail/2/");
  ASSERT_GE(Find(a->Take(), Sj("本文")), 0);
  // On the body prompt the program sends every mail line at once.
  for (const char* l : {"to:BBB00002", "sub:Error log(Corvel)", "from:TAV00001", "line of the log"})
    a->Type(l);
  a->RunScript({{Sj("－送信完了－"), "", true}, {Sj("電子メール"), "do BANDA//3"}});
  a->Type("/post");
  EXPECT_EQ(a->StepsLeft(), 0u) << Dump(a->All());
  EXPECT_EQ(a->Session().Place().channel, 3);

  b->Type("/e");
  b->Take();
  b->Type("do mail/1/");
  std::vector<std::string> lines = b->Take();
  EXPECT_GE(Find(lines, "line of the log"), 0) << Dump(lines);
  EXPECT_GE(Find(lines, Sj("題名: Error log(Corvel)")), 0);
  // "from:" names the sender as it likes; the ID it posted under is shown beside the name.
  EXPECT_GE(Find(lines, Sj("差出人: AAA00001 (TAV00001)")), 0) << Dump(lines);
}

// The error-log mail: header lines first, then the body, which may hold anything, "to:"
// included; more than 300 body lines only after "mexp". A mail that lost lines is not sent.
TEST_F(HostCommands, LongMailNeedsExpertModeAndHeadersComeOnlyFirst) {
  for (bool expert : {false, true}) {
    a->Type("/e");
    a->Type(expert ? "do mail/mexp/2/" : "do mail/2/");
    a->Take();
    a->Type("to:BBB00002");
    a->Type("sub:log");
    a->Type("first line");
    a->Type("to:CCC00003");
    for (int i = 0; i < 310; ++i) a->Type("line " + std::to_string(i));
    std::vector<TClassified> refused = OfKind(a->TakeClassified(), lkInputError);
    EXPECT_EQ(refused.size(), expert ? 0u : 12u) << "expert " << expert;
    a->Type("/post");
    std::vector<std::string> answer = a->Take();
    EXPECT_EQ(Find(answer, Sj("－送信完了－")) >= 0, expert) << Dump(answer);
    EXPECT_EQ(Find(answer, Sj("－本文が長すぎるため送信しませんでした－")) >= 0, !expert);
  }
  b->Type("/e");
  b->Take();
  b->Type("do mail/1/");
  std::vector<std::string> lines = b->Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "to:CCC00003"), 1) << Dump(lines);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "line 309"), 1);  // the whole expert mail
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "line 0"), 1);    // and only that one
  EXPECT_EQ(host.world->Mail().Count("CCC00003"), 0u);
}

// The fixed notices are the very lines of the collected host forms.
TEST_F(HostCommands, FixedLinesAreTheCollectedHostForms) {
  struct {
    const char* form;
    const char* line;
  } cases[] = {{"need parameter", "/g"}, {"input error", "/ec o"}};
  for (auto& c : cases) EXPECT_EQ(Answer(*a, c.line)[0].line, HostForm(c.form).line) << c.form;
  a->Type("/go FCHAT");
  a->Type("6");
  a->Take();
  a->Type("");
  EXPECT_GE(Find(a->Take(), HostForm("conference start").line), 0);
  EXPECT_EQ(Answer(*a, "/list")[0].line, HostForm("conference list header").line);
  for (int i = 0; i < 4; ++i) host.Connect().Enter("DDD0000" + std::to_string(i), "FCHAT/rtc//");
  std::vector<TClassified> listing = Answer(*a, "/users");
  EXPECT_EQ(listing.back().line, HostForm("more prompt").line);
  for (const char* form : {"user list header JOB", "who header"}) {
    const std::string& expected = HostForm(form).line;
    std::vector<std::string> heads;
    for (const char* cmd : {"/j", "/ust2"}) {
      Answer(*a, "");  // leave any "more" prompt
      heads.push_back(Answer(*a, cmd)[0].line);
    }
    bool found = false;
    for (const auto& h : heads) found = found || h.rfind(expected, 0) == 0;
    EXPECT_TRUE(found) << form;
  }
}

}  // namespace
}  // namespace corvel::test
