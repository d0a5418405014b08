// Where the help page is found: the first folder that holds it as a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempDir.h"
#include "app/AppHelp.h"
#include "core/CorvelProcRemote.h"

namespace corvel {
namespace {

TEST(AppHelpTest, TheFirstFolderHoldingThePageAsAFileWins) {
  test::TTempDir dir;
  for (const char* f : {"a", "b", "c"}) mkdir(dir.File(f).c_str(), 0700);
  // "a" holds a folder of that name, not the page.
  mkdir(dir.File("a/corvel-help.html").c_str(), 0700);
  std::ofstream(dir.File("b/corvel-help.html")) << "<html></html>";
  std::ofstream(dir.File("c/corvel-help.html")) << "<html></html>";

  EXPECT_EQ(TAppHelp({dir.File("none"), dir.File("a"), dir.File("b"), dir.File("c")}).HelpFile(),
            dir.File("b/corvel-help.html"));
  const TAppHelp nowhere({dir.File("none"), "", dir.File("a")});
  EXPECT_EQ(nowhere.HelpFile(), "");
  EXPECT_NE(nowhere.MissingMessage().find(dir.File("a")), std::string::npos);
}

TEST(AppHelpTest, TheVersionBoxNamesTheVersionTheRemoteQueryAnswers) {
  EXPECT_NE(TAppHelp::VersionText().find(TRemoteKeywords::kVersion), std::string::npos);
}

}  // namespace
}  // namespace corvel
