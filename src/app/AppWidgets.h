// The application's windows: one widget over each window model of the assembled application,
// made in the start-up order, the dialogs the models open, and the menu items routed to what
// they open. A window that starts hidden (the main window, the user list window, the page list
// window) gets its widget when its model first shows it, or when it is first asked for. The
// widgets show their models and forward to them; closing the input window is the application's
// close request.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/CorvelApp.h"
#include "app/MenuRouter.h"

class QWidget;

namespace corvel {

class InputFormWidget;
class MainFormWidget;
class UserFormWidget;
class PageFormWidget;
class TerminalFormWidget;
class AppDialogs;
class RePageWindows;
class MultiPageFormWidget;
class FaceMarkFormWidget;
class HelpWindow;
class DataWindows;
class APFormWidget;
class ConfigWindows;
class TrayIconWidget;
class LogViewFormWidget;

class TAppWidgets {
 public:
  TAppWidgets(TCorvelApp& app, TEventLoop& loop);
  // The windows go before the models they show, which then write back their settings.
  ~TAppWidgets();
  TAppWidgets(const TAppWidgets&) = delete;
  TAppWidgets& operator=(const TAppWidgets&) = delete;

  // The first-run window, run modally; true when completed.
  static bool RunFirstRun(TFirstConfigForm& form, TEventLoop& loop);

  // Shows the windows as their models say; the input window's first activation follows, and
  // the navigation window when the settings ask for it.
  void Show();
  // The input window's close: the application asks its question; once it agrees the windows
  // close and OnClosed runs (the front end ends its loop).
  void Close();
  // The same, with nobody to answer the question (a termination signal).
  void CloseUnattended();
  std::function<void()> OnClosed;
  bool Closed() const { return closed_; }

  InputFormWidget& Input() { return *input_; }
  // These make the window's widget if it has none yet (it shows as its model says).
  MainFormWidget& Main();
  UserFormWidget& Users();
  PageFormWidget& Pages();
  // Whether the window has its widget yet.
  bool MainMade() const { return main_ != nullptr; }
  bool UsersMade() const { return users_ != nullptr; }
  bool PagesMade() const { return pages_ != nullptr; }
  TerminalFormWidget& Terminal() { return *terminal_; }
  TMenuRouter& Router() { return *router_; }
  ConfigWindows& Config() { return *config_; }
  AppDialogs& Dialogs() { return *dialogs_; }
  // The reply windows, and the multi-address window once it exists (else null).
  RePageWindows& RePages() { return *rePages_; }
  MultiPageFormWidget* MultiPage() { return multiPage_.get(); }
  // The short-text window while it is open, else null.
  FaceMarkFormWidget* FaceMarks() { return faceMarks_; }
  // The help window once opened, else null.
  HelpWindow* Help() { return help_.get(); }
  DataWindows& Data() { return *data_; }
  // The log viewer, made if it has no widget yet.
  LogViewFormWidget& LogViewer();
  // The patrol window, made if it has no widget yet.
  APFormWidget& Patrol();
  // The tray icon (shown only where the desktop has a tray).
  TrayIconWidget& Tray() { return *tray_; }

 private:
  void CloseWith(bool unattended);
  void BindMenu();
  void BindPageWindows(TMenuRouter::TTable& table);
  void FollowFaceMarkForm();
  void ShowHelp();
  void BindDataWindows();
  void Minimize();
  void SwitchWindow();
  // The tray icon's click: the windows shown (or minimised) come forward, the input window
  // last, with the focus.
  void BringForward();
  std::vector<QWidget*> Windows() const;

  TCorvelApp& app_;
  TEventLoop& loop_;
  std::unique_ptr<InputFormWidget> input_;
  std::unique_ptr<MainFormWidget> main_;
  std::unique_ptr<UserFormWidget> users_;
  std::unique_ptr<PageFormWidget> pages_;
  std::unique_ptr<TerminalFormWidget> terminal_;
  std::unique_ptr<AppDialogs> dialogs_;
  std::unique_ptr<RePageWindows> rePages_;
  std::unique_ptr<MultiPageFormWidget> multiPage_;
  TScopedConnection multiPageCreated_;
  TScopedConnection switchesOpening_;
  FaceMarkFormWidget* faceMarks_ = nullptr;  // deleted once its model has gone
  TScopedConnection faceMarksChanged_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<DataWindows> data_;
  std::unique_ptr<LogViewFormWidget> logView_;
  TScopedConnection logViewCreated_, logViewChanged_;
  std::unique_ptr<APFormWidget> patrol_;
  TScopedConnection patrolChanged_;
  std::unique_ptr<ConfigWindows> config_;
  std::unique_ptr<TMenuRouter> router_;
  std::unique_ptr<TrayIconWidget> tray_;
  TScopedConnection trayForward_;
  TScopedConnection shown_;
  TScopedConnection usersShown_;
  // The page list window's place in the window lock while it has no widget.
  std::unique_ptr<ILockedWindow> pagePlace_;
  bool closed_ = false;
};

}  // namespace corvel
