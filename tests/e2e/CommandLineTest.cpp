// corvel's command line, run as the program: the usage, a wrong option, and no display for the
// windows. Nothing is written in these cases.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"

namespace corvel::e2e {
namespace {

struct TRun {
  int status = -1;
  std::string out, err;
};

// Runs corvel with `args` and no display in its environment.
TRun RunCorvel(const test::TTempDir& dir, const std::string& args) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM CORVEL_HOME='" +
                              dir.File("home") + "' CORVEL_REGISTRY='" + dir.File("registry.reg") +
                              "' CORVEL_RUNTIME_DIR='" + dir.File("run") + "' '" CORVEL_BIN "' " +
                              args + " >'" + dir.File("out") + "' 2>'" + dir.File("err") +
                              "' </dev/null";
  TRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = test::ReadFile(dir.File("out"));
  run.err = test::ReadFile(dir.File("err"));
  return run;
}

#ifdef CORVEL_HAS_WINDOWS
constexpr const char* kNoWindows = "corvel: no display to open the windows on";
#else
constexpr const char* kNoWindows = "corvel: this build has no windows: run it with --headless";
#endif

TEST(CommandLine, UsageWrongOptionsAndNoDisplayEachSayWhatIsWrongAndWriteNothing) {
  const struct {
    const char* args;
    int status;
    const char* out;  // what standard output begins with
    const char* err;  // ... and standard error
  } cases[] = {
      {"--help", 0, "usage: corvel [-trace", ""},
      {"--bogus", 2, "", "corvel: unknown option --bogus\nusage: corvel"},
      {"-nosplash -chanel", 2, "", "corvel: unknown option -chanel\n"},
      {"", 2, "", kNoWindows},
      {"-nocheck", 2, "", kNoWindows},
  };
  for (const auto& c : cases) {
    test::TTempDir dir;
    mkdir(dir.File("home").c_str(), 0700);
    const TRun run = RunCorvel(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << c.args << "\n" << run.out;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.args << "\n" << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("home"))) << c.args;
    EXPECT_FALSE(std::filesystem::exists(dir.File("registry.reg"))) << c.args;
  }
  // Without a display the one line names the console.
  test::TTempDir dir;
  mkdir(dir.File("home").c_str(), 0700);
  const TRun run = RunCorvel(dir, "");
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(RunCorvel(dir, "--help").out.find("--headless [--utf8 | --sjis]"), std::string::npos);
}

}  // namespace
}  // namespace corvel::e2e
