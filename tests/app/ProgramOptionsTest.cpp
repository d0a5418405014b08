#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramOptions.h"
#include "platform/ConsoleText.h"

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
       true,
       ""},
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

// The manual page's text without the roff escapes that a reader does not see.
std::string ManualText() {
  std::ifstream in(CORVEL_MANUAL_PAGE);
  std::stringstream page;
  page << in.rdbuf();
  std::string text = page.str();
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  return text;
}

// The options a text names: "-x" or "--xy" words, "=" and what follows dropped.
std::set<std::string> OptionsIn(const std::string& text) {
  std::set<std::string> names;
  const std::regex option(R"((^|[\s\[|(,"])(--?[a-z][a-z0-9]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    names.insert((*it)[2]);
  return names;
}

// --help and the manual page describe the same options, each one the program takes, and the
// same environment.
TEST(ProgramOptions, HelpAndManualPageAgree) {
  const std::string manual = ManualText();
  ASSERT_FALSE(manual.empty()) << CORVEL_MANUAL_PAGE;
  const std::set<std::string> help = OptionsIn(UsageText());
  EXPECT_TRUE(help.count("--headless") && help.count("-trace") && help.count("-h"));
  for (const std::string& o : help) {
    const TProgramOptions parsed = ParseProgramOptions(
        o == "--answers" ? std::vector<std::string>{o, "f"} : std::vector<std::string>{o});
    EXPECT_EQ(parsed.error, "") << o;
  }
  // The page's list of options, each described there.
  const size_t options = manual.find(".SH OPTIONS");
  ASSERT_NE(options, std::string::npos);
  EXPECT_EQ(OptionsIn(manual.substr(options, manual.find(".SH", options + 1) - options)), help);
  for (const char* variable : {"CORVEL_HOME", "CORVEL_REGISTRY", "CORVEL_WINDOWS_DIR",
                               "CORVEL_RUNTIME_DIR", "QT_QPA_PLATFORM", "DISPLAY"}) {
    EXPECT_NE(UsageText().find(variable), std::string::npos) << variable;
    EXPECT_NE(manual.find(variable), std::string::npos) << variable;
  }
}

}  // namespace
}  // namespace corvel
