// The help and version items of the main menu: the version box names the program's version,
// the help window shows the page shipped with the program.
#include <gtest/gtest.h>

#include <QTextBrowser>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "app/AppHelp.h"
#include "app/HelpWidget.h"
#include "core/CorvelProcRemote.h"

namespace corvel {
namespace {

using HelpVersionTest = test::TAppWindowsFixture;

TEST_F(HelpVersionTest, TheVersionBoxNamesTheProgramsVersion) {
  const size_t before = ui.BoxTexts().size();
  Choose("Version1");
  ASSERT_EQ(ui.BoxTexts().size(), before + 1);
  EXPECT_NE(ui.BoxTexts().back().find(TRemoteKeywords::kVersion), std::string::npos);
}

TEST_F(HelpVersionTest, TheHelpWindowShowsTheShippedPage) {
  Choose("Help1");
  HelpWindow* help = windows->Help();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->windowTitle(), test::Q("コルベル ヘルプ"));
  const QString text = help->toPlainText();
  for (const char* part : {"/channel n", "F1", ":wait MS", "Corvel.dat", "CorvelGP.dat"})
    EXPECT_TRUE(text.contains(test::Q(part))) << part;
  test::Shoot(help, "HelpWindow.png");
  // Asked again, the same window comes forward.
  Choose("Help1");
  EXPECT_EQ(windows->Help(), help);
}

}  // namespace
}  // namespace corvel
