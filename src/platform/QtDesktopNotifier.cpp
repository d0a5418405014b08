#include "platform/QtDesktopNotifier.h"

#include "log/Trace.h"

#ifdef CORVEL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#endif

namespace corvel {

namespace {

void Trace(const QString& text) {
  Tracer().TraceValue(0, text.toStdString());
}

#ifdef CORVEL_HAVE_DBUS
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
#endif

}  // namespace

#ifdef CORVEL_HAVE_DBUS
struct QtDesktopNotifier::TBus {
  explicit TBus(const QString& address)
      : name(address.isEmpty() ? QString()
                               : QStringLiteral("corvel-notify-%1").arg(quintptr(this))),
        connection(address.isEmpty() ? QDBusConnection::sessionBus()
                                     : QDBusConnection::connectToBus(address, name)) {}
  ~TBus() {
    if (!name.isEmpty()) QDBusConnection::disconnectFromBus(name);
  }
  QString name;  // a private connection's name
  QDBusConnection connection;
};
#else
struct QtDesktopNotifier::TBus {};
#endif

QtDesktopNotifier::QtDesktopNotifier(QString appName, QString iconName, const QString& busAddress)
    : appName_(std::move(appName)), iconName_(std::move(iconName)) {
#ifdef CORVEL_HAVE_DBUS
  bus_ = std::make_unique<TBus>(busAddress);
#else
  (void)busAddress;
#endif
}

QtDesktopNotifier::~QtDesktopNotifier() = default;

bool QtDesktopNotifier::Available() const {
#ifdef CORVEL_HAVE_DBUS
  if (!bus_ || !bus_->connection.isConnected()) return false;
  QDBusConnectionInterface* daemon = bus_->connection.interface();
  if (!daemon) return false;
  if (daemon->isServiceRegistered(kService).value()) return true;
  return daemon->activatableServiceNames().value().contains(kService);
#else
  return false;
#endif
}

QString QtDesktopNotifier::BodyText(const QString& body, bool markup) {
  return markup ? body.toHtmlEscaped() : body;
}

bool QtDesktopNotifier::Notify(const QString& title, const QString& body) {
  if (!Available()) return false;
  if (markup_) {
    Send({title, body});
  } else {
    waiting_.push_back({title, body});
    AskCapabilities();
  }
  return true;
}

void QtDesktopNotifier::AskCapabilities() {
#ifdef CORVEL_HAVE_DBUS
  if (asking_) return;
  asking_ = true;
  const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(bus_->connection.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    asking_ = false;
    QDBusPendingReply<QStringList> reply = *w;
    // A service that does not say is taken to read markup: escaped text shows right there,
    // and raw text could be read as markup.
    markup_ = reply.isError() || reply.value().contains(QStringLiteral("body-markup"));
    if (reply.isError()) Trace("Notify: no capabilities: " + reply.error().message());
    const std::vector<TPending> waiting = std::move(waiting_);
    waiting_.clear();
    for (const TPending& notice : waiting) Send(notice);
  });
#endif
}

void QtDesktopNotifier::Send(const TPending& notice) {
#ifdef CORVEL_HAVE_DBUS
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("corvel"));
  hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
  // "default": a click on the notice brings the windows forward.
  const QStringList actions{QStringLiteral("default"), QStringLiteral(u"表示")};
  call << appName_ << uint(0) << iconName_ << notice.title << BodyText(notice.body, *markup_)
       << actions << hints << int(-1);
  if (!listening_)
    listening_ = bus_->connection.connect(kService, kPath, kInterface,
                                          QStringLiteral("ActionInvoked"), this,
                                          SLOT(ActionInvoked(uint, QString)));
  auto* watcher = new QDBusPendingCallWatcher(bus_->connection.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    QDBusPendingReply<uint> reply = *w;
    if (reply.isError()) {
      Trace("Notify: the service refused: " + reply.error().message());
      Q_EMIT Failed(reply.error().message());
    } else {
      shown_.insert(reply.value());
      Q_EMIT Shown(reply.value());
    }
  });
#else
  (void)notice;
#endif
}

void QtDesktopNotifier::ActionInvoked(uint id, const QString& action) {
  if (action == QStringLiteral("default") && shown_.count(id)) Q_EMIT Clicked();
}

}  // namespace corvel
