// The desktop's notification service, org.freedesktop.Notifications on the session bus. A
// notice is sent without waiting for the service; received text goes as text, escaped where
// the service would read markup in it. Without Qt DBus, or without a bus or a service on it,
// nothing is available and nothing is sent.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace corvel {

class QtDesktopNotifier : public QObject {
  Q_OBJECT

 public:
  // `busAddress`: the bus to use; empty for the session bus.
  QtDesktopNotifier(QString appName, QString iconName, const QString& busAddress = {});
  ~QtDesktopNotifier() override;
  QtDesktopNotifier(const QtDesktopNotifier&) = delete;
  QtDesktopNotifier& operator=(const QtDesktopNotifier&) = delete;

  // Whether the bus is there with the service running on it, or startable by it.
  bool Available() const;
  // Sends one notice; false when there is nothing to send it to. The first notice asks the
  // service what it can do (whether it reads markup) and waits, with those after it, for the
  // answer.
  bool Notify(const QString& title, const QString& body);

  // The body as it goes to a service that reads markup (or not).
  static QString BodyText(const QString& body, bool markup);

 Q_SIGNALS:
  // The service took a notice and gave it this number.
  void Shown(uint id);
  // The service refused a notice or did not answer.
  void Failed(const QString& error);
  // The user clicked one of this program's notices.
  void Clicked();

 private Q_SLOTS:
  // The service's signal of a notice's action chosen ("default": the notice itself clicked).
  void ActionInvoked(uint id, const QString& action);

 private:
  struct TPending {
    QString title, body;
  };
  void AskCapabilities();
  void Send(const TPending& notice);

  QString appName_, iconName_;
  struct TBus;
  std::unique_ptr<TBus> bus_;
  std::optional<bool> markup_;  // known once the service has answered
  bool asking_ = false;
  std::vector<TPending> waiting_;
  std::set<uint> shown_;  // the numbers of this program's notices
  bool listening_ = false;
};

}  // namespace corvel
