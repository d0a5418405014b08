// Desktop notifications: the notification service on a bus of the test's own (a real
// dbus-daemon and a service object that records what it is sent), the session's own service
// when there is one, and the quiet end when there is neither a service nor a tray.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QVariantMap>
#include <memory>

#include "Sjis.h"
#include "platform/QtDesktopNotifier.h"
#include "platform/QtText.h"
#include "platform/QtUiServices.h"

namespace corvel {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// A notification service: answers with its capabilities and records each notice.
class TNoticeService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  explicit TNoticeService(QStringList capabilities) : capabilities_(std::move(capabilities)) {}

  struct TNotice {
    QString app, icon, summary, body;
    QStringList actions;
    QVariantMap hints;
  };
  std::vector<TNotice> notices;

 public Q_SLOTS:
  QStringList GetCapabilities() { return capabilities_; }
  uint Notify(const QString& app, uint, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
    notices.push_back({app, icon, summary, body, actions, hints});
    return static_cast<uint>(notices.size()) + 40;
  }

 private:
  QStringList capabilities_;
};

// A bus of this test's own, ended with the test.
class PrivateBus : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) GTEST_SKIP() << "no dbus-daemon";
    bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus_.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus_.canReadLine(); }, 5000));
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    ASSERT_FALSE(address_.isEmpty());
  }
  void TearDown() override {
    if (!serverName_.isEmpty()) QDBusConnection::disconnectFromBus(serverName_);
    bus_.kill();
    bus_.waitForFinished();
  }
  // Offers `service` on the bus.
  void Serve(TNoticeService& service) {
    serverName_ = QStringLiteral("notice-service");
    QDBusConnection server = QDBusConnection::connectToBus(address_, serverName_);
    ASSERT_TRUE(server.isConnected());
    ASSERT_TRUE(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                      QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(server.registerService(kService));
  }

  // The service's signal that the user chose `action` of notice `id`.
  void Invoke(uint id, const QString& action) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     kService, QStringLiteral("ActionInvoked"));
    signal << id << action;
    ASSERT_TRUE(QDBusConnection(serverName_).send(signal));
  }

  QProcess bus_;
  QString address_;
  QString serverName_;
};

TEST_F(PrivateBus, NoticeReachesTheServiceAsPlainTextWhereItReadsNoMarkup) {
  TNoticeService service({QStringLiteral("body")});
  Serve(service);
  QtDesktopNotifier notifier(QStringLiteral(u"コルベル"), QStringLiteral("corvel"), address_);
  ASSERT_TRUE(notifier.Available());
  std::vector<uint> shown;
  QObject::connect(&notifier, &QtDesktopNotifier::Shown, [&](uint id) { shown.push_back(id); });
  const QString title = QtText(test::Sj("はな (ABC12345) からのメッセージ"));
  ASSERT_TRUE(notifier.Notify(title, QStringLiteral("<b>hi</b> & bye")));
  ASSERT_TRUE(notifier.Notify(title, QStringLiteral("again")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 5000));
  EXPECT_EQ(shown, (std::vector<uint>{41, 42}));
  ASSERT_EQ(service.notices.size(), 2u);
  const TNoticeService::TNotice& n = service.notices[0];
  EXPECT_EQ(n.app, QStringLiteral(u"コルベル"));
  EXPECT_EQ(n.icon, QStringLiteral("corvel"));
  EXPECT_EQ(n.summary, title);
  EXPECT_EQ(n.body, QStringLiteral("<b>hi</b> & bye"));
  EXPECT_EQ(n.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("corvel"));
  EXPECT_EQ(service.notices[1].body, QStringLiteral("again"));
  EXPECT_TRUE(n.actions.contains(QStringLiteral("default")));
}

TEST_F(PrivateBus, AClickOnOneOfItsNoticesIsTold) {
  TNoticeService service({QStringLiteral("body")});
  Serve(service);
  QtDesktopNotifier notifier(QStringLiteral("corvel"), QStringLiteral("corvel"), address_);
  int clicks = 0;
  uint id = 0;
  QObject::connect(&notifier, &QtDesktopNotifier::Clicked, [&] { ++clicks; });
  QObject::connect(&notifier, &QtDesktopNotifier::Shown, [&](uint shown) { id = shown; });
  ASSERT_TRUE(notifier.Notify(QStringLiteral("t"), QStringLiteral("b")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return id != 0; }, 5000));
  Invoke(id + 100, QStringLiteral("default"));  // another program's notice
  Invoke(id, QStringLiteral("other"));
  Invoke(id, QStringLiteral("default"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicks > 0; }, 5000));
  QTest::qWait(50);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PrivateBus, ReceivedTextIsNoMarkupWhereTheServiceReadsMarkup) {
  TNoticeService service({QStringLiteral("body"), QStringLiteral("body-markup")});
  Serve(service);
  QtDesktopNotifier notifier(QStringLiteral("corvel"), QStringLiteral("corvel"), address_);
  ASSERT_TRUE(notifier.Notify(QStringLiteral("t"), QStringLiteral("<a href=\"x\">go</a> & <img>")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !service.notices.empty(); }, 5000));
  EXPECT_EQ(service.notices[0].body,
            QStringLiteral("&lt;a href=&quot;x&quot;&gt;go&lt;/a&gt; &amp; &lt;img&gt;"));
}

TEST_F(PrivateBus, WithoutTheServiceNothingIsSent) {
  QtDesktopNotifier notifier(QStringLiteral("corvel"), QStringLiteral("corvel"), address_);
  EXPECT_FALSE(notifier.Available());
  EXPECT_FALSE(notifier.Notify(QStringLiteral("t"), QStringLiteral("b")));
}

TEST(QtNotify, NoBusAtAllIsNoService) {
  QtDesktopNotifier notifier(QStringLiteral("corvel"), QStringLiteral("corvel"),
                             QStringLiteral("unix:path=/nonexistent/bus"));
  EXPECT_FALSE(notifier.Available());
  EXPECT_FALSE(notifier.Notify(QStringLiteral("t"), QStringLiteral("b")));
}

// The session's own notification service, when the machine has one: the notice is taken.
TEST(QtNotify, TheSessionsServiceTakesTheNotice) {
  QtDesktopNotifier notifier(QStringLiteral("corvel"), QStringLiteral("corvel"));
  if (!notifier.Available()) GTEST_SKIP() << "no notification service in this session";
  bool done = false;
  QObject::connect(&notifier, &QtDesktopNotifier::Shown, [&](uint) { done = true; });
  QObject::connect(&notifier, &QtDesktopNotifier::Failed, [&](const QString& e) {
    ADD_FAILURE() << e.toStdString();
    done = true;
  });
  ASSERT_TRUE(notifier.Notify(QStringLiteral("corvel test"), QStringLiteral("a notice")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
}

// Offscreen there is no tray; without a service the notice ends quietly, tray icon or not.
TEST(QtNotify, WithoutServiceOrTrayTheNoticeEndsQuietly) {
  QtUiServices ui;
  if (ui.Notifier().Available()) GTEST_SKIP() << "this session has a notification service";
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  ui.Notify(test::Sj("はな (ABC12345) からのメッセージ"), "hi");
  QSystemTrayIcon tray;
  ui.SetTrayIcon(&tray);
  ui.Notify("title", "body");
  EXPECT_FALSE(tray.isVisible());
}

}  // namespace
}  // namespace corvel

#include "QtNotifyWidgetTest.moc"
