// The dialogs of the windowed program bound to the assembled application: the navigation window
// and the room selection follow their models from their first opening on, the engine settings
// dialog opens when the engine link asks for it and from the menu, and the
// navigation mails the error log through the real "ErrorLog送付" dialog. The first-run window
// runs from the application's first-run notice (RunFirstConfig), before this exists.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/Config2MailWidget.h"
#include "app/Config2Widget.h"
#include "app/CorvelApp.h"
#include "input/SelectCHFormWidget.h"

namespace corvel {

class AppDialogs {
 public:
  // Made before the application's Activate (which opens the navigation when the settings ask
  // for it); `parent` is the window the dialogs stay in front of (the input window).
  AppDialogs(TCorvelApp& app, TEventLoop& loop, QWidget* parent = nullptr);
  // Goes before the application does.
  ~AppDialogs();
  AppDialogs(const AppDialogs&) = delete;
  AppDialogs& operator=(const AppDialogs&) = delete;

  // The menu item "自動ﾅﾋﾞｹﾞｰｼｮﾝ(&N)...".
  void ShowNavigation();
  // The engine settings dialog, modal; the main window keeps the engine chosen.
  void OpenEngineSettings();

  // The navigation window, made if it has none yet.
  Config2Widget* Navigation();
  // Hides the navigation window if it is open (the program closes).
  void HideNavigation();
  // Null until the room selection first opens.
  SelectCHFormWidget* RoomSelection() const { return rooms_; }

 private:
  TCorvelApp& app_;
  TEventLoop& loop_;
  QPointer<QWidget> parent_;
  TErrorMailDialogWidget mail_;
  QPointer<Config2Widget> navigation_;
  QPointer<SelectCHFormWidget> rooms_;
  TScopedConnection navigationOpened_;
  TScopedConnection roomsOpened_;
};

}  // namespace corvel
