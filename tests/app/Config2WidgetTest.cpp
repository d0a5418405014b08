// The navigation window driven as a user does: shown while its model is, the controls of one
// destination only, "Go" locking everything but cancel with a blinking caption on the fake clock,
// the log-on into a band against the simulated host, and the mail of an error log.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "HostLine.h"
#include "NavigationFakes.h"
#include "Sjis.h"
#include "TempDir.h"
#include "WidgetTesting.h"
#include "app/Config2MailWidget.h"
#include "app/Config2Widget.h"
#include "host/HostConfig.h"
#include "host/HostWorld.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Child;
using test::Click;
using test::Commit;
using test::Q;
using test::Sj;

const char* const kNavigating = "☆★☆ ナビゲート中 ☆★☆";

class Config2WidgetTest : public ::testing::Test {
 protected:
  Config2WidgetTest()
      : hive(dir.File("registry.reg")),
        settings(hive),
        form(TConfig2Services{pilot, loop, ui, settings, TProgramFolder(dir.Path()), rec, rec, rec,
                              rec, rec, data, rec}),
        w(form, loop) {
    data.forums = {{"BandA", {"", 1, "", "ABC12345"}},
                   {"FCHAT", {"SCR", 7, Sj("はなこ"), "DEF67890"}},
                   {"CR", {}}};
    data.ids = {"ABC12345", "DEF67890"};
    data.currentForum = "BandA";
    data.currentID = "ABC12345";
    QObject::connect(&w, &QWidget::windowTitleChanged, [this](const QString& t) { titles << t; });
  }
  template <class T>
  T* C(const char* name) {
    return Child<T>(&w, name);
  }
  void TypeForum(const char* utf8) {
    test::Clear(C<QComboBox>("ForumName"));
    Commit(C<QComboBox>("ForumName"), Q(utf8));
  }

  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TAutoPilot pilot;
  test::TNavigationRecorder rec;
  test::TNavigationDataFake data;
  TConfig2Form form;
  Config2Widget w;
  QStringList titles;
};

TEST_F(Config2WidgetTest, ShownWhileTheModelIsWithTheControlsOfItsDestination) {
  EXPECT_FALSE(w.isVisible());
  form.Show("AC");
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), Q("自動ナビゲーションの設定"));
  EXPECT_EQ(C<QLabel>("TargetLabel")->text(), Q("接続先：NIFTY"));
  auto* forum = C<QComboBox>("ForumName");
  EXPECT_EQ(forum->count(), 3);
  EXPECT_EQ(forum->currentText(), Q("BandA"));
  auto* users = C<QComboBox>("UserCheckList");
  ASSERT_EQ(users->count(), 4);
  EXPECT_EQ(users->itemText(0), Q("全ﾕｰｻﾞｰ"));
  EXPECT_EQ(users->itemText(3), Q("ｸﾞﾙｰﾌﾟCのみ"));
  EXPECT_TRUE(C<QCheckBox>("GoChannel")->isChecked()) << "the band's start channel";

  struct {
    const char* typed;
    bool createRoom, notEnterRT;
  } cases[] = {
      {"BandA", false, false}, {"CR", true, false},     {"FCHAT;会議室", false, true},
      {"ｃｒ", true, false},   {"bandb", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeForum(c.typed);
    EXPECT_EQ(form.ForumName, Sj(c.typed));
    EXPECT_EQ(C<QCheckBox>("CreateRoom")->isVisible(), c.createRoom);
    EXPECT_EQ(C<QLineEdit>("RoomTitle")->isVisible(), c.createRoom);
    EXPECT_EQ(C<QCheckBox>("NotEnterRT")->isVisible(), c.notEnterRT);
  }
  TypeForum("CR");
  Click(C<QCheckBox>("CreateRoom"));
  EXPECT_TRUE(form.CreateRoom);
  EXPECT_TRUE(C<QLineEdit>("RoomTitle")->isEnabled());
  Commit(C<QLineEdit>("RoomTitle"), Q("夜の雑談"));
  EXPECT_EQ(form.RoomTitle, Sj("夜の雑談"));
  test::Shoot(&w, "navigation_cr.png");

  // Choosing a forum from the list loads its defaults into the entry fields.
  forum->setFocus();
  QTest::keyClick(forum, Qt::Key_Up);  // from "CR" to "FCHAT"
  EXPECT_EQ(form.ForumName, "FCHAT");
  EXPECT_EQ(C<QLineEdit>("ScrambleCode")->text(), Q("SCR"));
  EXPECT_TRUE(C<QCheckBox>("GoScramble")->isChecked());
  EXPECT_EQ(C<QSpinBox>("ChannelCode")->value(), 7);
  EXPECT_EQ(C<QLineEdit>("HandleName")->text(), Q("はなこ"));
  EXPECT_EQ(C<QComboBox>("MyID")->currentText(), Q("DEF67890"));
  EXPECT_TRUE(C<QCheckBox>("NotEnterRT")->isVisible());
  EXPECT_FALSE(C<QCheckBox>("CreateRoom")->isVisible());
  test::Shoot(&w, "navigation_forum.png");

  // An engine already connected: no log-on from the engine's start.
  form.SetExecutedEnabled(false);
  EXPECT_FALSE(C<QCheckBox>("ExeCuted")->isEnabled());
}

TEST_F(Config2WidgetTest, GoLocksAllButCancelAndTheCaptionBlinksUntilCancelled) {
  form.Show("A");
  TypeForum("BandB");
  Click(C<QCheckBox>("ExeCuted"));  // the script waits for the host's banner
  Click(C<QCheckBox>("GoHandle"));
  Commit(C<QLineEdit>("HandleName"), Q("たろう"));
  QSpinBox* channel = C<QSpinBox>("ChannelCode");
  channel->setFocus();
  QTest::keyClick(channel, Qt::Key_Up);
  EXPECT_EQ(form.ChannelCode, 2);

  Click(C<QPushButton>("GoButton"));  // includes the one-second pause
  EXPECT_EQ(form.FinalCommand(), Sj("do BANDB/たろう/2"));
  for (const char* name : {"GoButton", "ForumName", "MyID", "ExeCuted", "GoHandle", "HandleName"})
    EXPECT_FALSE(Child<QWidget>(&w, name)->isEnabled()) << name;
  EXPECT_TRUE(C<QPushButton>("CancelButton")->isEnabled());

  titles.clear();
  for (int i = 0; i < 4; ++i) loop.Advance(TConfig2Form::kBlinkIntervalMs);
  EXPECT_EQ(titles, (QStringList{Q(kNavigating), QString(), Q(kNavigating), QString()}));
  test::Shoot(&w, "navigation_going.png");

  Click(C<QPushButton>("CancelButton"));
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(pilot.Enabled());
  EXPECT_FALSE(rec.navigating);
  EXPECT_EQ(w.windowTitle(), Q("自動ナビゲーションの設定"));
  titles.clear();
  loop.Advance(5000);
  EXPECT_TRUE(titles.isEmpty()) << "the blink stops with the window";

  // Shown again, everything is open again; the close box cancels as "ｷｬﾝｾﾙ" does.
  form.Show("A");
  EXPECT_TRUE(C<QPushButton>("GoButton")->isEnabled());
  Click(C<QPushButton>("GoButton"));
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(pilot.Enabled());
}

TEST_F(Config2WidgetTest, TheErrorLogMailIsWrittenInItsDialog) {
  test::WriteFile(dir.File("Error.log"),
                  "--------------[26/12/24 10:00:00]\r\nCorvel Version  : x\r\n");
  TErrorMailDialogWidget mailDialog(&w);
  TConfig2Form mailing(TConfig2Services{pilot, loop, ui, settings, TProgramFolder(dir.Path()), rec,
                                        rec, rec, rec, rec, data, mailDialog});
  Config2Widget mw(mailing, loop);
  mailing.Show("");
  Click(Child<QCheckBox>(&mw, "ExeCuted"));

  for (const bool send : {false, true}) {
    SCOPED_TRACE(send ? "sent" : "cancelled");
    ui.QueueAnswer("Yes");
    test::WhenModal([send](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), Q("ErrorLog送付"));
      auto* to = Child<QLineEdit>(dialog, "To");
      EXPECT_TRUE(to->isReadOnly());
      EXPECT_EQ(to->text(), Q("corvel-support@example.jp"));
      EXPECT_TRUE(Child<QLineEdit>(dialog, "Subject")->isReadOnly());
      EXPECT_EQ(Child<QLineEdit>(dialog, "Subject")->text(), Q("Error log(Corvel)"));
      EXPECT_EQ(Child<QLineEdit>(dialog, "From")->text(), Q("ABC12345"));
      Commit(Child<QPlainTextEdit>(dialog, "Comment"),
             Q("起動してすぐに落ちました。\n二度目です。"));
      if (!send) {
        Click(Child<QPushButton>(dialog, "CancelButton"));
        return;
      }
      test::Shoot(dialog, "error_mail.png");
      Click(Child<QPushButton>(dialog, "SendButton"));
    });
    Click(Child<QPushButton>(&mw, "GoButton"));
    EXPECT_EQ(ui.BoxTexts().back(), Sj("Error.logがありますが、TAV宛に送信しますか？"));
    if (!send) {
      EXPECT_TRUE(mailing.MailText().empty());
      mailing.Cancel();
      mailing.Show("");
      continue;
    }
    EXPECT_EQ(mailing.MailText(),
              (std::vector<std::string>{
                  "to:inet:corvel-support@example.jp", "sub:Error log(Corvel)", "from:ABC12345",
                  Sj("起動してすぐに落ちました。"), Sj("二度目です。"),
                  "--------------[26/12/24 10:00:00]", "Corvel Version  : x", "/post"}));
  }
}

// An engine that takes its time to start and dial, as a real one does.
class TSlowEngineLine : public test::THostLine {
 public:
  static constexpr std::uint32_t kStartMs = 1600;
  TSlowEngineLine(FakeEventLoop& loop, host::THostWorld& world, TAutoPilot& pilot)
      : THostLine(loop, world, pilot), loop_(loop) {}
  void CoonnectEngine() override {
    loop_.SingleShot(kStartMs, [this] { THostLine::CoonnectEngine(); });
  }

 private:
  FakeEventLoop& loop_;
};

// Log-on from the engine's start into a band channel, all chosen in the window, against the
// simulated host on the fake clock.
TEST(Config2WidgetHost, GoLogsOnAndEntersTheBandWhileTheCaptionBlinks) {
  test::TTempDir dir;
  THive hive(dir.File("registry.reg"));
  TRegSettings settings(hive);
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TAutoPilot pilot;
  host::THostConfig config;
  config.forums = host::DefaultForums();
  host::THostWorld world(loop, config);
  TSlowEngineLine line(loop, world, pilot);
  test::TNavigationDataFake data;
  data.forums = {{"BandA", {}}, {"BandB", {}}};
  data.ids = {"ABC12345"};
  data.currentForum = "BandB";
  data.currentID = "ABC12345";
  TConfig2Form form(TConfig2Services{pilot, loop, ui, settings, TProgramFolder(dir.Path()), line,
                                     line, line, line, line, data, line});
  Config2Widget w(form, loop);
  QStringList titles;
  QObject::connect(&w, &QWidget::windowTitleChanged, [&](const QString& t) { titles << t; });

  form.Show("");
  auto* forum = Child<QComboBox>(&w, "ForumName");
  forum->setFocus();
  QTest::keyClick(forum, Qt::Key_Up);  // "BandA"
  Click(Child<QCheckBox>(&w, "ExeCuted"));
  Click(Child<QCheckBox>(&w, "GoHandle"));
  Commit(Child<QLineEdit>(&w, "HandleName"), Q("Corvel"));
  Click(Child<QCheckBox>(&w, "GoChannel"));
  auto* channel = Child<QSpinBox>(&w, "ChannelCode");
  test::Clear(channel);
  Commit(channel, Q("3"));
  Click(Child<QPushButton>(&w, "GoButton"));
  EXPECT_EQ(form.FinalCommand(), "do BANDA/Corvel/3");

  for (int ms = 0; ms < 30000 && w.isVisible(); ms += 100) loop.Advance(100);
  const std::string seen = line.Seen();
  EXPECT_EQ(line.Only("CoonnectEngine").size(), 1u);
  EXPECT_FALSE(w.isVisible()) << seen;
  EXPECT_FALSE(pilot.Enabled());
  const host::TPlace& place = line.Session().Place();
  EXPECT_EQ(place.kind, host::TPlaceKind::Cb) << seen;
  EXPECT_EQ(place.name, "BANDA");
  EXPECT_EQ(place.channel, 3);
  EXPECT_EQ(line.Session().Handle(), "Corvel");
  // The caption blinks while the engine starts and the script runs: three ticks before the
  // host is reached, then the window's own caption again.
  EXPECT_EQ(titles, (QStringList{Q(kNavigating), QString(), Q(kNavigating),
                                 Q("自動ナビゲーションの設定")}));
}

}  // namespace
}  // namespace corvel
