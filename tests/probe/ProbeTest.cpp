#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>

#include "HostForms.h"
#include "Sjis.h"
#include "TempDir.h"

namespace corvel {
namespace {

using test::HostForm;
using test::HostForms;
using test::Sj;

struct TRun {
  int status;
  std::string out;
};

// Runs corvel-probe with `args`, `input` on its standard input.
TRun Probe(const std::string& args, const std::string& input) {
  test::TTempDir dir;
  test::WriteFile(dir.File("in"), input);
  const std::string cmd = std::string("'") + CORVEL_PROBE + "' " + args + " <'" + dir.File("in") +
                          "' >'" + dir.File("out") + "' 2>/dev/null";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, test::ReadFile(dir.File("out"))};
}

TEST(ProbeClassify, GivesTheKindAndFieldsOfEveryHostForm) {
  std::map<int, std::pair<std::string, std::string>> byChannel;  // input, expected output
  for (const test::THostForm& f : HostForms()) {
    auto& [in, expected] = byChannel[f.currentChannel];
    in += f.line + "\n";
    expected += std::string(LineKindName(f.kind)) + "\t" + f.id + "\t" + f.text + "\t" + f.job +
                "\t" + f.channel + "\n";
  }
  for (auto& [channel, io] : byChannel) {
    SCOPED_TRACE(channel);
    TRun r = Probe("classify --channel " + std::to_string(channel), io.first);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, io.second);
  }
}

TEST(ProbeClassify, Utf8InAndOutWithOptionsInAnyOrder) {
  const std::string in =
      "＞【ABC12345】のユーザーからのメッセージです－\r\n(12,ABC12345,ハナコ)やあ\n";
  const std::string talk = "lkTalk\tABC12345\tハナコ\t\t12\n";
  EXPECT_EQ(Probe("classify --utf8", in).out, "lkPage\tABC12345\t\t\tSend\n" + talk);
  EXPECT_EQ(Probe("classify --utf8 --channel 12", in).out, "lkNone\t\t\t\t\n" + talk);
  EXPECT_EQ(Probe("classify --channel 12 --utf8", in).out, "lkNone\t\t\t\t\n" + talk);
  EXPECT_EQ(Probe("classify --utf8", "(1,ゑ𠮷)\n").out, "lkTalkNoID\t\tゑ?\t\t1\n")
      << "what CP932 cannot hold becomes ?";
}

TEST(ProbeClassify, EscapesControlBytesAndWhatCannotBeConverted) {
  const std::string raw = std::string("(1,a\tb\0c\rd\x81)\r\n", 14);
  EXPECT_EQ(Probe("classify", raw).out, "lkTalkNoID\t\ta\\x09b\\x00c\\x0Dd\x81\t\t1\n")
      << "without --utf8 other bytes pass unchanged";
  // The handle column holds 40 bytes: the last character is cut after its lead byte.
  const std::string row =
      test::ListRow(" ", "1", "12", "ABC12345", std::string(39, 'h') + Sj("ア") + "x");
  EXPECT_EQ(Probe("classify --utf8", test::Utf(row) + "\n").out,
            "lkUserListRow\tABC12345\t" + std::string(39, 'h') + "\\x83\t  1\t12\n");
  EXPECT_EQ(Probe("classify", row + "\n").out,
            "lkUserListRow\tABC12345\t" + std::string(39, 'h') + "\x83\t  1\t12\n");
}

TEST(ProbeSplit, WritesEachDispatchedPieceWithItsInputLineNumber) {
  const std::string text80 = std::string(80, 'x');
  const std::string talk = HostForm("talk").line;
  const std::string send = HostForm("send notice > outside a channel").line;
  const std::string in = text80 + talk + "\n" + "short\n" + text80 + "(1,x)\n" + text80 +
                         test::PadRight("(2,y)", 80) + talk + "\n" + text80 + send + "\n";
  const std::string common = "1\t" + text80 + "\n1\t" + talk + "\n2\tshort\n3\t" + text80 +
                             "(1,x)\n4\t" + text80 + "\n4\t" + test::PadRight("(2,y)", 80) +
                             "\n4\t" + talk + "\n";
  EXPECT_EQ(Probe("split", in).out, common + "5\t" + text80 + "\n5\t" + send + "\n");
  EXPECT_EQ(Probe("split --channel 12", in).out, common + "5\t" + text80 + send + "\n");
  EXPECT_EQ(Probe("split --utf8", "(1,\tハ)\n").out, "1\t(1,\\x09ハ)\n");
}

TEST(ProbeNormalise, ConvertsWidthsAndCase) {
  EXPECT_EQ(Probe("normalise --utf8", "ｶﾞｷﾞ ａｂｃ１２\nabc\n").out, "ガギ ABC12\nABC\n");
  EXPECT_EQ(Probe("normalise", Sj("ｱ") + "\n").out, Sj("ア") + "\n");
}

TEST(ProbeSyntax, GivesTheFourTests) {
  EXPECT_EQ(Probe("syntax --utf8", "ABC12345\n１２\n12S\nTALK\nALL\nc\n\n").out,
            "1\t0\t0\t0\n"
            "0\t1\t0\t12\n"
            "0\t0\t1\t12\n"
            "0\t0\t1\t-5\n"
            "0\t0\t0\t-3\n"
            "0\t0\t0\t-4\n"
            "0\t0\t0\t0\n");
}

TEST(ProbeOptions, WhatTheLineCommandsDoNotTakeIsRefused) {
  for (const char* args :
       {"classify --channel twelve", "classify --channel 4294967308", "classify --channel",
        "split --chanel 12", "analyse -c 12", "syntax extra", "normalise --utf-8"}) {
    TRun r = Probe(args, "(1,x)\n");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  EXPECT_EQ(Probe("analyse --channel=-5", "hello\n").out, "99\t\t\n");
}

}  // namespace
}  // namespace corvel
