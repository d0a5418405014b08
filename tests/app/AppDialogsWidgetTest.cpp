// A new user's first start in the assembled application, with the dialogs alone: the first-run
// window, the navigation window opened at the first activation, the engine settings dialog it
// asks for, and "Go" into a band channel; the error log's mail goes through its real dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "Sjis.h"
#include "TempDir.h"
#include "WidgetTesting.h"
#include "app/AppDialogsWidget.h"
#include "app/FirstConfigWidget.h"
#include "engine/EngineTexts.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Child;
using test::Click;
using test::Commit;
using test::Q;
using test::Sj;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class AppDialogsWidgetTest : public ::testing::Test {
 protected:
  AppDialogsWidgetTest() {
    for (const char* f : {"run", "home", "Windows"}) mkdir(dir.File(f).c_str(), 0700);
    // HideTerm's host entries: the targets the engine settings dialog offers.
    const std::string hosts = "Software\\Hidemaruo\\HideTerm95\\Host\\";
    for (const std::string& h : {std::string(engine_text::kDialEntry), std::string("NIFTY")})
      hive.CreateKey(THiveRoot::CurrentUser, hosts + h);
    observer.lineSent = [this](const std::string& text, bool) { sent.push_back(text); };
    observer.firstRun = [this](TFirstConfigForm& form) {
      firstRunDone = RunFirstConfig(form, loop);
    };
  }
  std::unique_ptr<TCorvelApp> MakeApp() {
    return std::make_unique<TCorvelApp>(TAppPlatform{loop,
                                                     ui,
                                                     hub,
                                                     hive,
                                                     TProgramFolder(dir.File("home")),
                                                     dir.File("Windows"),
                                                     measure,
                                                     {}},
                                        TCommandLine{}, observer);
  }

  test::TTempDir dir;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TIpcHub hub{loop, dir.File("run")};
  THive hive{dir.File("registry.reg")};
  TFixedCellMeasure measure{8, 16};
  TAppObserver observer;
  bool firstRunDone = false;
  std::vector<std::string> sent;
};

TEST_F(AppDialogsWidgetTest, FromTheFirstStartIntoABandChannelWithTheWindowsAlone) {
  test::WhenModal([](QWidget* w) {
    Commit(Child<QLineEdit>(w, "IDEdit"), Q("ABC12345"));
    Click(Child<QPushButton>(w, "Next1"));
    Click(Child<QPushButton>(w, "NoButton"));
    Click(Child<QPushButton>(w, "Next3"));  // BandA
    Commit(Child<QLineEdit>(w, "Handlename"), Q("たろう"));
    Click(Child<QPushButton>(w, "Next4"));
    Click(Child<QPushButton>(w, "FinishButton"));
  });
  std::unique_ptr<TCorvelApp> app = MakeApp();
  ASSERT_TRUE(firstRunDone);
  AppDialogs dialogs(*app, loop);
  Config2Widget* nav = dialogs.Navigation();
  EXPECT_FALSE(nav->isVisible());

  // The first activation opens the navigation; with no connection target set it says so and
  // opens the engine settings, where the user picks HideTerm and its host.
  test::WhenModal([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), Q("通信エンジンの設定"));
    Click(Child<QRadioButton>(w, "Engine1"));
    auto* select = Child<QComboBox>(w, "Select");
    select->setFocus();
    QTest::keyClick(select, Qt::Key_Down);
    EXPECT_EQ(select->currentText(), Q("NIFTY"));
    Click(Child<QPushButton>(w, "OKButton"));
  });
  app->Activate();
  ASSERT_TRUE(nav->isVisible());
  EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{Sj("通信ソフトの接続先を指定してください。")});
  EXPECT_EQ(app->Link().EngineIndex(), 1);
  EXPECT_EQ(app->Main().Settings().Engine, 1) << "the main window keeps the engine chosen";
  EXPECT_EQ(Child<QLabel>(nav, "TargetLabel")->text(), Q("接続先：NIFTY"));
  EXPECT_EQ(Child<QComboBox>(nav, "ForumName")->currentText(), Q("BandA"));
  EXPECT_EQ(Child<QComboBox>(nav, "MyID")->currentText(), Q("ABC12345"));
  test::Shoot(nav, "navigation_first_start.png");

  // The handle of the first run is the band's default.
  EXPECT_TRUE(Child<QCheckBox>(nav, "GoHandle")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(nav, "HandleName")->text(), Q("たろう"));

  // Already logged on in the engine: straight into channel 5.
  auto* channel = Child<QSpinBox>(nav, "ChannelCode");
  test::Clear(channel);
  Commit(channel, Q("5"));
  Click(Child<QPushButton>(nav, "GoButton"));
  loop.Advance(TConfig2Form::kBlinkIntervalMs);
  EXPECT_NE(std::find(sent.begin(), sent.end(), Sj("do BANDA/たろう/5")), sent.end())
      << "the band's command went to the engine link: " << test::Utf(Joined(sent));
  EXPECT_FALSE(nav->isVisible()) << "the script ended with its last step";
}

TEST_F(AppDialogsWidgetTest, TheNavigationMailsTheErrorLogThroughItsDialog) {
  // A configured start: the first run is not due.
  TRegSettings settings(hive);
  settings.WriteRegString("Directory", "OnExecuting", dir.File("home"));
  settings.WriteRegString("Forum", "Name0", "BandA");
  settings.WriteRegString("Forum", "ID0", "ABC12345");
  settings.WriteRegInteger("Forum", "ForumCount", 1);
  settings.WriteRegBool("Etc", "StartConfig2", false);
  test::WriteFile(dir.File("home/Error.log"), "--------------[26/12/24 10:00:00]\r\n");
  std::unique_ptr<TCorvelApp> app = MakeApp();
  EXPECT_FALSE(firstRunDone);
  AppDialogs dialogs(*app, loop);
  app->Activate();
  EXPECT_FALSE(dialogs.Navigation()->isVisible()) << "not asked for at the start";

  app->Link().SetSelect("NIFTY");  // a target set: no engine settings on the way
  dialogs.ShowNavigation();
  Config2Widget* nav = dialogs.Navigation();
  ASSERT_TRUE(nav->isVisible());
  Click(Child<QCheckBox>(nav, "ExeCuted"));
  bool mailShown = false;
  test::WhenModal([&mailShown](QWidget* w) {
    mailShown = w->windowTitle() == Q("ErrorLog送付");
    Click(Child<QPushButton>(w, "CancelButton"));
  });
  Click(Child<QPushButton>(nav, "GoButton"));  // "Yes" to the question, by default
  EXPECT_TRUE(mailShown);
  EXPECT_TRUE(app->Navigation().MailText().empty()) << "cancelled";
  EXPECT_TRUE(test::FileExists(dir.File("home/Error.log")));
}

}  // namespace
}  // namespace corvel
