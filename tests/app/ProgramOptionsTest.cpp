#include "app/ProgramOptions.h"
#include "platform/ConsoleText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace corvel {
namespace {

TEST(ProgramOptions, FrontEndOptionsAndSwitchesAreSortedAndAnythingElseNamesItself) {
  const TProgramOptions o = ParseProgramOptions(
      {"--headless", "-TRACE=ab", "--utf8", "--answers", "a.txt", "-nosplash", "-NoCheck"});
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.utf8);
  EXPECT_EQ(o.answersPath, "a.txt");
  EXPECT_EQ(o.switches, (std::vector<std::string>{"-TRACE=ab", "-nosplash", "-NoCheck"}));
  EXPECT_EQ(o.error, "");

  const struct {
    std::vector<std::string> args;
    std::string error;
  } bad[] = {{{"--chanel"}, "unknown option --chanel"},
             {{"-nosplash", "-tracex"}, "unknown option -tracex"},
             {{"stray"}, "unknown option stray"},
             {{"--answers"}, "option --answers needs a file"},
             {{"--headless", "--utf8", "--sjis"}, "options --utf8 and --sjis exclude each other"}};
  for (const auto& c : bad) EXPECT_EQ(ParseProgramOptions(c.args).error, c.error) << c.error;
  EXPECT_TRUE(ParseProgramOptions({"--help"}).help);
  EXPECT_TRUE(ParseProgramOptions({"--headless", "--sjis"}).sjis);
}

// The console speaks UTF-8 unless the locale's character set is a Shift-JIS one.
TEST(ProgramOptions, TheConsoleCharacterSetFollowsTheLocale) {
  for (const char* utf8 : {"UTF-8", "utf8", "ANSI_X3.4-1968", "EUC-JP", "ISO-8859-1", ""})
    EXPECT_TRUE(CodesetSpeaksUtf8(utf8)) << utf8;
  for (const char* sjis : {"SHIFT_JIS", "Shift-JIS", "SJIS", "CP932", "WINDOWS-31J"})
    EXPECT_FALSE(CodesetSpeaksUtf8(sjis)) << sjis;
  EXPECT_NE(UsageText().find("--sjis"), std::string::npos);
}

TEST(ProgramOptions, TheWindowsNeedADisplayAndAWaylandDesktopGoesThroughX) {
  const struct {
    std::map<std::string, std::string> env;
    bool available;
    std::string platform;
  } cases[] = {
      {{}, false, ""},
      {{{"DISPLAY", ""}}, false, ""},
      {{{"DISPLAY", ":0"}}, true, ""},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true, ""},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, true, "xcb"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
       true, ""},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, true, ""},
  };
  for (const auto& c : cases) {
    const TDisplay d = FindDisplay([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(d.available, c.available) << c.env.size();
    EXPECT_EQ(d.platform, c.platform) << c.env.size();
  }
}

}  // namespace
}  // namespace corvel
