// The application's windows: one widget over each window model of the assembled application,
// made in the start-up order, the dialogs the models open, and the menu items routed to what
// they open. The widgets show their models and forward to them; closing the input window is
// the application's close request.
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
  MainFormWidget& Main() { return *main_; }
  UserFormWidget& Users() { return *users_; }
  PageFormWidget& Pages() { return *pages_; }
  TerminalFormWidget& Terminal() { return *terminal_; }
  TMenuRouter& Router() { return *router_; }
  AppDialogs& Dialogs() { return *dialogs_; }
  // The reply windows, and the multi-address window once it exists (else null).
  RePageWindows& RePages() { return *rePages_; }
  MultiPageFormWidget* MultiPage() { return multiPage_.get(); }
  // The short-text window while it is open, else null.
  FaceMarkFormWidget* FaceMarks() { return faceMarks_; }
  // The help window once opened, else null.
  HelpWindow* Help() { return help_.get(); }
  DataWindows& Data() { return *data_; }
  APFormWidget& Patrol() { return *patrol_; }

 private:
  void CloseWith(bool unattended);
  void BindMenu();
  void BindPageWindows(TMenuRouter::TTable& table);
  void FollowFaceMarkForm();
  void ShowHelp();
  void BindDataWindows();
  void Minimize();
  void SwitchWindow();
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
  std::unique_ptr<APFormWidget> patrol_;
  std::unique_ptr<TMenuRouter> router_;
  TScopedConnection shown_;
  bool closed_ = false;
};

}  // namespace corvel
