// corvel-probe analyse, run as the outside checks run it: typed lines in, one row per line out.
#include <gtest/gtest.h>

#include <cstdio>

#include "Sjis.h"
#include "TempDir.h"

namespace corvel {
namespace {

std::string RunAnalyse(const std::string& input, const std::string& options) {
  test::TTempDir dir;
  test::WriteFile(dir.File("in.txt"), input);
  std::string command =
      std::string(CORVEL_PROBE) + " analyse " + options + " < '" + dir.File("in.txt") + "'";
  std::FILE* p = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  EXPECT_EQ(pclose(p), 0);
  return out;
}

TEST(AnalyseProbe, OneRowOfCodeAndParametersPerLine) {
  // At the prompt every line is a command; the second parameter keeps its trailing blank, and
  // a TAB inside it is written escaped.
  EXPECT_EQ(RunAnalyse("chan 12\n/PAGE 12 hi there\r\n/page 3 a\tb\n\n/\n", ""),
            "1\t12\t\n3\t12\tHI THERE \n3\t3\tA\\x09B \n99\t\t\n99\t\t\n");
  // In a channel a line without a slash is talk.
  EXPECT_EQ(RunAnalyse("hello everyone\n/hello\n", "--channel 5"), "99\t\t\n11\t\t\n");
  // Full-width input, read and written as UTF-8; CP932 without the option.
  EXPECT_EQ(RunAnalyse("／ＴＵＮＥ　５　ｈａｎａ　ｃｈａｎ\n", "--utf8 --channel 3"),
            "1\t5\tHANA CHAN \n");
  EXPECT_EQ(RunAnalyse(test::Sj("／ＴＵＮＥ　５\n"), "--channel 3"), "1\t5\t\n");
}

}  // namespace
}  // namespace corvel
