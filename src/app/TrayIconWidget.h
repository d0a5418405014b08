// The tray icon over its model (TTrayState): its picture and tooltip show whether the engine
// link is up, a click brings the windows forward, and its menu holds the model's entries, built
// afresh each time it opens. Shown only where the desktop has a system tray.
#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include "app/TrayState.h"
#include "platform/Signal.h"

namespace corvel {

class TrayIconWidget : public QObject {
  Q_OBJECT

 public:
  explicit TrayIconWidget(TTrayState& state);
  ~TrayIconWidget() override;

  // Shows the icon where the desktop has a tray; false (and nothing shown) elsewhere.
  bool ShowIfAvailable();
  QSystemTrayIcon& Icon() { return icon_; }
  QMenu& Menu() { return menu_; }
  // The menu as the model has it now (what opening it does).
  void FillMenu();

 private:
  void ShowState();

  TTrayState& state_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  TScopedConnection changed_;
};

}  // namespace corvel
