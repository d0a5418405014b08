// The patrol window of the assembled program: opened from the File menu, its targets added by
// name and reordered by drag and drop, kept in the settings, and its script run by the program
// against the simulated host in process, to its end.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "AppWindowsFixture.h"
#include "ProgramHostLine.h"
#include "Sjis.h"
#include "app/APFormWidget.h"
#include "host/HostConfig.h"

namespace corvel {
namespace {

class PatrolWindowTest : public test::TAppWindowsFixture {
 protected:
  APFormWidget& Window() { return windows->Patrol(); }
  void Add(const char* name) {
    QComboBox* box = Window().NameBox();
    box->setEditText(QString::fromUtf8(name));
    QTest::mouseClick(Window().AddButton(), Qt::LeftButton);
  }
};

TEST_F(PatrolWindowTest, TargetsAreAddedMovedByDragAndDropAndKept) {
  Choose("UserCheck");
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowTitle(), test::Q("自動巡回によるﾕｰｻﾞｰチェック"));
  EXPECT_FALSE(Window().OkButton()->isEnabled());  // nothing to visit yet
  Add("BandA");
  Add("FCHAT");
  Add("  ");  // blank: not a target
  Add("bandb ; the other band");
  ASSERT_EQ(Window().TargetList()->count(), 3);
  // A drop of the last row before the first, as the list's drag and drop moves it.
  QAbstractItemModel* rows = Window().TargetList()->model();
  ASSERT_TRUE(rows->moveRow(QModelIndex(), 2, QModelIndex(), 0));
  const std::vector<std::string> order = {"bandb ; the other band", "BandA", "FCHAT"};
  EXPECT_EQ(app->Patrol().Targets(), order);
  test::Shoot(&Window(), "AutoPilotForm.png");
  // Delete the selected one.
  Window().TargetList()->setCurrentRow(1);
  QTest::mouseClick(Window().DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(app->Patrol().Targets(), (std::vector<std::string>{order[0], order[2]}));

  windows.reset();
  app.reset();
  THive written(dir.File("registry.reg"));
  TRegSettings settings(written);
  EXPECT_EQ(settings.ReadRegInteger("AutoPilot", "Num", 0), 2);
  EXPECT_EQ(settings.ReadRegString("AutoPilot", "Forum0", ""), order[0]);
  EXPECT_EQ(settings.ReadRegString("AutoPilot", "Forum1", ""), order[2]);
}

TEST_F(PatrolWindowTest, ThePatrolRunsItsScriptAgainstTheHostToItsEnd) {
  host::THostConfig config;
  config.forums = host::DefaultForums();
  host::THostWorld world(loop, config);
  test::TProgramHostLine line(loop, world, *app);
  onSent = [&](const std::string& text) { line.FromProgram(text); };
  line.LogOn("ABC12345");
  loop.Advance(100);

  Choose("UserCheck");
  Add("BandA");
  Add("FCHAT");
  QTest::mouseClick(Window().OkButton(), Qt::LeftButton);
  for (int i = 0; i < 600 && app->Pilot().Enabled(); ++i) loop.Advance(100);
  test::Settle();

  std::string seen;
  for (const std::string& l : line.received) seen += test::Utf(l) + "\n";
  EXPECT_FALSE(app->Pilot().Enabled()) << "stopped at step " << app->Pilot().StepIndex() << "\n"
                                       << seen;
  EXPECT_FALSE(Window().isVisible());  // the script's end closes the window
  for (const char* command : {"go BANDA", "/go BANDA", "/go FCHAT", "/u", "/e"})
    EXPECT_NE(std::find(sent.begin(), sent.end(), command), sent.end()) << command << "\n" << seen;
  EXPECT_FALSE(line.Session().Place().InPlace());
}

}  // namespace
}  // namespace corvel
