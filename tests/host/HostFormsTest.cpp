// The lines the host builds, read by the classifier against the collected host forms: the same
// kind and the same four fields as the collected line, byte for byte where the host's wording is
// the collected one. And the host's other fixed lines stay ordinary text.
#include <gtest/gtest.h>

#include <set>

#include "HostForms.h"
#include "HostTestSupport.h"
#include "host/HostForms.h"
#include "host/HostText.h"

namespace corvel::test {
namespace {

namespace text = host::text;

struct THostLine {
  const char* form;  // name in the collected forms
  std::string line;  // as the host builds it
  bool exact;        // the host's bytes are the collected line's
};

std::vector<THostLine> HostLines() {
  const std::string hanako = Sj("ハナコ");
  TLocalTime opened;
  opened.hour = 21;
  return {
      {"talk", host::TalkLine("12", "ABC12345", hanako, Sj("こんにちは"), true), false},
      {"talk one-digit channel", host::TalkLine("1", "XYZ00001", "taro", "hi all", true), false},
      {"talk three-digit channel",
       host::TalkLine("999", "QRS54321", Sj("ジロウ"), Sj("おやすみ"), true), false},
      {"talk TALK channel",
       host::TalkLine(host::ChannelText(-5, false), "ABC12345", hanako, Sj("やあ"), true), false},
      {"talk without id", host::TalkLine("12", "ABC12345", hanako, Sj("こんにちは"), false), false},
      {"talk TALK without id", host::TalkLine("TALK", "", "guest", "hello", false), false},
      {"user list header JOB", std::string(text::kUserHeaderCb), true},
      {"user list header No", std::string(text::kUserHeaderCr), true},
      {"user list row B", host::UserRow(12, "12", "ABC12345", hanako), true},
      {"user list row B one-digit job",
       host::UserRow(1, host::ChannelText(-5, false), "XYZ00001", "taro"), true},
      {"user list row B scrambled",
       host::UserRow(123, host::ChannelText(999, true), "QRS54321", hanako), true},
      {"user list row A", host::RoomUserRow(3, "12", "ABC12345", hanako), true},
      {"job page two digits", host::JobPageHeader(12, "ABC12345", hanako), false},
      {"job page one digit", host::JobPageHeader(7, "XYZ00001", "taro"), false},
      {"job page three digits", host::JobPageHeader(123, "QRS54321", ""), false},
      {"send notice", host::SendHeader("ABC12345"), false},
      {"room message", host::RoomMessage(1, Sj("こんにちは"), "ABC12345"), true},
      {"room message three-digit room", host::RoomMessage(123, Sj("元気？"), "XYZ00001"), true},
      {"room enter", host::RoomNotice(12, hanako, "ABC12345", true), true},
      {"room leave", host::RoomNotice(3, "taro", "XYZ00001", false), true},
      {"room enter three-digit room", host::RoomNotice(123, Sj("ジロウ"), "QRS54321", true), true},
      {"need parameter", std::string(text::kNeedParameter), true},
      {"input error", std::string(text::kInputError), true},
      {"input error", std::string(text::kInputTooLong), false},
      {"usage time", host::UsageTime(12, 34), false},
      {"welcome", host::CbWelcome("BANDA"), false},
      {"conference start", std::string(text::kConferenceStart), true},
      {"entered room", host::EnteredRoom(Sj("雑談ルーム")), true},
      {"who header", std::string(text::kWhoHeader), true},
      {"who row", host::WhoRow("ABC12345", hanako, true), false},
      {"who row padded", host::WhoRow("XYZ00001", "Taro Yamada", false), false},
      {"conference list header", std::string(text::kConferenceHeader), true},
      {"conference list row",
       host::ConferenceRow(12, opened, "ABC12345", Sj("初心者歓迎の雑談会"), 15), false},
      {"more prompt", std::string(text::kMorePrompt), true},
      {"charge minutes", host::ChargeRow(text::kChargeMinutes, 120, 48, 168, text::kMinute), false},
      {"charge connection", host::ChargeRow(text::kChargeConnection, 1200, 288, 1488, text::kYen),
       false},
      {"charge extra", host::ChargeRow(text::kChargeExtra, 0, 0, 0, text::kYen), false},
  };
}

TEST(HostForms, EveryBuiltLineReadsAsItsCollectedForm) {
  std::set<TLineKind> covered;
  for (const THostLine& h : HostLines()) {
    const THostForm& f = HostForm(h.form);
    TClassified got = Classify(h.line, f.currentChannel);
    SCOPED_TRACE(std::string(h.form) + ": " + Utf(h.line));
    EXPECT_EQ(got.kind, f.kind) << LineKindName(got.kind);
    EXPECT_EQ(got.id, f.id);
    EXPECT_EQ(got.text, f.text);
    EXPECT_EQ(got.job, f.job);
    EXPECT_EQ(got.channel, f.channel);
    if (h.exact) {
      EXPECT_EQ(h.line, f.line);
    }
    covered.insert(got.kind);
  }
  // Every kind of the collected forms is one the host sends.
  for (const THostForm& f : HostForms())
    EXPECT_TRUE(f.kind == lkNone || covered.count(f.kind)) << "no host line of " << f.name;
}

// Handles and titles are cut to their fields without splitting a double-byte character, and a
// full-width handle still leaves the row readable.
TEST(HostForms, LongNamesKeepTheRowsReadable) {
  const std::string handle = host::FitBytes(Sj("とても長いハンドルネームです"), 16);
  EXPECT_EQ(Utf(handle), "とても長いハンド");
  EXPECT_EQ(host::FitBytes("abc" + Sj("あ"), 4), "abc");
  TClassified row = Classify(host::UserRow(999, "30S", "ABC12345", handle));
  EXPECT_EQ(row.kind, lkUserListRow);
  EXPECT_EQ(row.job, "999");
  EXPECT_EQ(row.text, handle);
  TClassified who = Classify(host::WhoRow("ABC12345", handle, true));
  EXPECT_EQ(who.kind, lkWhoRow);
  EXPECT_EQ(who.text, handle);
  TLocalTime t;
  std::string conference = host::ConferenceRow(
      999, t, "ABC12345", host::FitBytes(Sj("長い題名") + std::string(40, 'x'), 34), 30);
  EXPECT_EQ(conference.size(), 66u);
  EXPECT_EQ(Classify(conference).kind, lkConferenceListRow);
  EXPECT_EQ(Classify(host::ChargeRow(text::kChargeConnection, 0, 5000000, 5000000, text::kYen)).job,
            "999999");  // an amount past the columns shows their largest value
}

// The host's other lines must not pass for a form the program acts on.
TEST(HostForms, OtherFixedLinesAreOrdinaryText) {
  const std::string_view lines[] = {text::kBanner1,
                                    text::kBanner2,
                                    text::kEnterUserId,
                                    text::kEnterPassword,
                                    text::kAllRights,
                                    text::kBadLogon,
                                    text::kTooManyTries,
                                    text::kHostFull,
                                    text::kGoodbye,
                                    text::kTopPrompt,
                                    text::kNoProfile,
                                    text::kNoSuchUser,
                                    text::kNoSuchJob,
                                    text::kNoSuchService,
                                    text::kNotReady,
                                    text::kRecipientNoPage,
                                    text::kSent,
                                    text::kHandlePrompt,
                                    text::kCbChannelPrompt,
                                    text::kRtChannelPrompt,
                                    text::kCbGuide,
                                    text::kForumMenu1,
                                    text::kForumMenu2,
                                    text::kForumMenu3,
                                    text::kForumPrompt,
                                    text::kStaffMenu,
                                    text::kNumberPrompt,
                                    text::kCrMenu,
                                    text::kCrRoomMenu,
                                    text::kCrPrompt,
                                    text::kCrGuide,
                                    text::kRoomNumberPrompt,
                                    text::kNoRooms,
                                    text::kNoSuchRoom,
                                    text::kRoomFull,
                                    text::kRoomTitlePrompt,
                                    text::kRoomOpenPrompt,
                                    text::kRoomSizePrompt,
                                    text::kRoomNamePrompt,
                                    text::kChargeTitle,
                                    text::kBillMenu,
                                    text::kBillPrompt,
                                    text::kBillGuide,
                                    text::kMailMenu,
                                    text::kMailPrompt,
                                    text::kMailExpert,
                                    text::kMailBodyPrompt,
                                    text::kMailSentNotice,
                                    text::kMailAborted,
                                    text::kMailTooLong,
                                    text::kMailNoAddress,
                                    text::kMailEnd,
                                    text::kMailNone,
                                    text::kMonitorOff,
                                    text::kIdOn,
                                    text::kIdOff,
                                    text::kEchoOn,
                                    text::kEchoOff,
                                    text::kScrambleOn,
                                    text::kScrambleOff,
                                    text::kNoPageOn,
                                    text::kNoPageOff,
                                    text::kNoSendOn,
                                    text::kNoSendOff,
                                    text::kTalkPartnerLeft,
                                    text::kNotInTalk,
                                    text::kBreakBack,
                                    text::kLeftPlace,
                                    text::kNotInPlace,
                                    text::kHelp1,
                                    text::kHelp2,
                                    text::kHelp3,
                                    text::kInformation,
                                    text::kOffNotice};
  for (std::string_view l : lines)
    for (int channel : {0, 12, -5})
      EXPECT_EQ(Classify(l, channel).kind, lkNone) << Utf(l) << " in channel " << channel;
  EXPECT_EQ(Classify(std::string(text::kLoggedOnPrefix) + "12").kind, lkNone);
  EXPECT_EQ(Classify(std::string(text::kChannelMoved) + "12").kind, lkNone);
  EXPECT_EQ(Classify(std::string(text::kHandleChanged) + "ABC12345").kind, lkNone);
  EXPECT_EQ(Classify(std::string(text::kMailFrom) + "ABC12345").kind, lkNone);
  EXPECT_EQ(Classify(std::string(text::kStatusPrefix) + "12  ABC12345  hana").kind, lkNone);
}

}  // namespace
}  // namespace corvel::test
