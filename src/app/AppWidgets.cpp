#include "app/AppWidgets.h"

#include <QApplication>
#include <QListWidget>
#include <QWindow>
#include <initializer_list>
#include <vector>

#include "app/APFormWidget.h"
#include "app/AppDialogsWidget.h"
#include "app/AppHelp.h"
#include "app/Config2Widget.h"
#include "app/ConfigFormWidget.h"
#include "app/FirstConfigWidget.h"
#include "app/HelpWidget.h"
#include "app/TrayIconWidget.h"
#include "data/DataFormWidgets.h"
#include "input/InputFormWidget.h"
#include "pages/MultiPageWidget.h"
#include "pages/PageFormWidget.h"
#include "pages/RePageWidget.h"
#include "views/FaceMarkWidget.h"
#include "views/LogViewFormWidget.h"
#include "views/MainFormWidget.h"
#include "views/TerminalFormWidget.h"
#include "views/UserFormWidget.h"

namespace corvel {
namespace {

// The page list window's place in the window lock while it has no widget: its stored bounds,
// which the widget takes when it is made.
class TPageListPlace : public ILockedWindow {
 public:
  explicit TPageListPlace(TPageForm& pages) : pages_(pages) {}
  int Left() const override { return pages_.Left; }
  int Top() const override { return pages_.Top; }
  int Width() const override { return pages_.Width; }
  int Height() const override { return pages_.Height; }
  void MoveTo(int left, int top) override {
    pages_.Left = left;
    pages_.Top = top;
  }

 private:
  TPageForm& pages_;
};

}  // namespace

TAppWidgets::TAppWidgets(TCorvelApp& app, TEventLoop& loop) : app_(app), loop_(loop) {
  // The start-up order: the input window (the application's main window), the main window,
  // the user list window, the page list window, the terminal window. A hidden one gets its
  // widget once its model shows it.
  input_ = std::make_unique<InputFormWidget>(app_.Input(), loop_);
  if (app_.Main().MainFormShown()) Main();
  if (app_.Users().Visible()) Users();
  pagePlace_ = std::make_unique<TPageListPlace>(app_.Pages());
  app_.Main().SetLockedWindow(TLockedWindow::Page, pagePlace_.get());
  if (app_.Main().Settings().PageFormVisible) Pages();
  terminal_ = std::make_unique<TerminalFormWidget>(app_.Terminal(), loop_, input_.get());
  // The model has set what the new widget reads when it is made.
  shown_ = TScopedConnection(app_.Main().OnShowWindow, [this](const std::string& item, bool on) {
    if (item == "TerminalFormVisible") app_.Terminal().VisibleChanged();
    if (on && item == "MainFormVisible") Main();
    if (on && item == "PageFormVisible") Pages();
  });
  usersShown_ = TScopedConnection(app_.Users().OnVisibleChanged, [this](bool on) {
    if (on) Users();
  });
  dialogs_ = std::make_unique<AppDialogs>(app_, loop_, input_.get());
  rePages_ = std::make_unique<RePageWindows>(app_.RePages(), app_.Input(), loop_);
  multiPageCreated_ = TScopedConnection(app_.MultiPages().OnFormCreated, [this](TMultiPageForm& f) {
    multiPage_ = std::make_unique<MultiPageFormWidget>(f, app_.Input(), loop_);
  });
  faceMarksChanged_ =
      TScopedConnection(app_.Input().OnFaceMarkFormChange, [this] { FollowFaceMarkForm(); });
  BindDataWindows();
  // The patrol window is made when it first opens.
  patrolChanged_ = TScopedConnection(app_.Patrol().OnChange, [this] {
    if (app_.Patrol().Visible()) Patrol();
  });
  config_ = std::make_unique<ConfigWindows>(app_, loop_, input_.get());

  QObject::connect(input_.get(), &InputFormWidget::closeRequested, input_.get(),
                   [this] { Close(); });
  BindMenu();

  // Pages notify while the input window is not the one the user works in.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, input_.get(), [this](QWindow* w) {
    app_.PageNotice().SetInputActive(w && w == input_->windowHandle());
  });
  tray_ = std::make_unique<TrayIconWidget>(app_.Tray());
  trayForward_ = TScopedConnection(app_.Tray().OnBringForward, [this] { BringForward(); });
  tray_->ShowIfAvailable();
}

TAppWidgets::~TAppWidgets() {
  trayForward_.Reset();
  tray_.reset();
  app_.PageNotice().SetInputActive(false);
  app_.Main().OnTerminate = nullptr;
  app_.Main().OnSelectID = nullptr;
  app_.Main().OnMinimize = nullptr;
  shown_.Reset();
  usersShown_.Reset();
  router_.reset();
  config_.reset();
  multiPageCreated_.Reset();
  patrolChanged_.Reset();
  patrol_.reset();
  app_.SetDataWindows(nullptr);
  logViewChanged_.Reset();
  logViewCreated_.Reset();
  logView_.reset();
  data_.reset();
  faceMarksChanged_.Reset();
  delete faceMarks_;
  help_.reset();
  multiPage_.reset();
  rePages_.reset();
  dialogs_.reset();
  terminal_.reset();
  pages_.reset();
  app_.Main().SetLockedWindow(TLockedWindow::Page, nullptr);
  users_.reset();
  main_.reset();
  input_.reset();
}

MainFormWidget& TAppWidgets::Main() {
  if (!main_) main_ = std::make_unique<MainFormWidget>(app_.Main(), loop_);
  return *main_;
}

UserFormWidget& TAppWidgets::Users() {
  if (!users_) users_ = std::make_unique<UserFormWidget>(app_.Users(), app_.Main(), loop_);
  return *users_;
}

APFormWidget& TAppWidgets::Patrol() {
  if (!patrol_) patrol_ = std::make_unique<APFormWidget>(app_.Patrol(), loop_);
  return *patrol_;
}

// The widget takes the lock's place from the stand-in.
PageFormWidget& TAppWidgets::Pages() {
  if (!pages_) pages_ = std::make_unique<PageFormWidget>(app_.Pages(), app_.Main(), loop_);
  return *pages_;
}

bool TAppWidgets::RunFirstRun(TFirstConfigForm& form, TEventLoop& loop) {
  return RunFirstConfig(form, loop, QApplication::activeWindow());
}

void TAppWidgets::Show() {
  input_->show();
  input_->raise();
  input_->activateWindow();
  // The first activation: the receive pipeline is installed and the navigation opens when the
  // settings ask for it (its widget shows itself then).
  loop_.Guard([this] { app_.Activate(); });
}

void TAppWidgets::Close() {
  CloseWith(false);
}
void TAppWidgets::CloseUnattended() {
  CloseWith(true);
}

void TAppWidgets::CloseWith(bool unattended) {
  if (closed_) return;
  bool closing = false;
  loop_.Guard([&] { closing = app_.CloseRequest(unattended); });
  if (!closing) return;
  closed_ = true;
  dialogs_->HideNavigation();
  for (RePageFormWidget* w : rePages_->Windows()) w->hide();
  if (multiPage_) multiPage_->hide();
  if (faceMarks_) faceMarks_->hide();
  if (help_) help_->hide();
  if (logView_) logView_->hide();
  if (patrol_) patrol_->hide();
  tray_->Icon().hide();
  terminal_->hide();
  if (pages_) pages_->hide();
  if (users_) users_->hide();
  if (main_) main_->hide();
  input_->CloseWindow();
  input_->hide();  // also when asked from inside its own close event
  if (OnClosed) OnClosed();
}

// The items whose dialog comes later stay unavailable: the settings dialogs.
void TAppWidgets::BindMenu() {
  TInputForm& input = app_.Input();
  auto checked = [this](const char* name) {
    const TMenuItem* item = app_.Main().Menu().Find(name);
    return item && item->checked;
  };
  TMenuRouter::TTable table;
  table["ConnectMenu"] = [this] { app_.Engine().CoonnectEngine(); };
  table["Navigation"] = [this] { dialogs_->ShowNavigation(); };
  table["VisibleUsers"] = [this] { app_.Users().UserButtonClick(); };
  table["Exit1"] = [this] { Close(); };
  // The main window has ticked these already.
  table["MotionEnable"] = [this, checked] { app_.Terminal().SetMotion(checked("MotionEnable")); };
  table["IDMode"] = [&input, checked] { input.Command_ID(checked("IDMode")); };
  table["ResendPage"] = [&input] { input.ResendPage(); };
  table["AwayMode"] = [&input] { input.BeoffButtonClick(); };
  table["PopupMode"] = [&input] { input.TogglePopup(); };
  table["Iconize"] = [this] { Minimize(); };
  table["SwitchWindow"] = [this] { SwitchWindow(); };
  BindPageWindows(table);
  table["Help1"] = [this] { ShowHelp(); };
  table["FindData"] = [this] { data_->ShowSearch(); };
  table["LogSearch"] = [this] { app_.Results().ShowLogSearch(); };
  table["UserCheck"] = [this] { app_.ShowPatrol(); };
  table["DataCount"] = [this] { data_->ShowCount(); };
  for (const TConfigDialogEntry& entry : TConfigDialogs::Entries())
    table[entry.menuItem] = [this, item = std::string(entry.menuItem)] {
      config_->Dialogs().Show(item);
    };
  table["Version1"] = [this] {
    app_.Ui().MessageBox(TAppHelp::VersionText(), TAppHelp::VersionCaption(), TMsgButtons::Ok,
                         TMsgIcon::Information);
  };
  router_ = std::make_unique<TMenuRouter>(app_.Main(), std::move(table));
  app_.Main().OnTerminate = [this] { Close(); };
  // A click on a pick-list row hands the ID to the input window (its pick stack).
  app_.Main().OnSelectID = [this](const std::string& id) { app_.Input().AddPickStack(id); };
  app_.Main().OnMinimize = [this] { Minimize(); };
}

// The reply windows' two switches, ticked as the settings stand.
void TAppWidgets::BindPageWindows(TMenuRouter::TTable& table) {
  TMainMenu& menu = app_.Main().Menu();
  menu.SetCheckedByName("AutoReplyPage", app_.Main().State().AutoReplyPage);
  menu.SetCheckedByName("MultiRePageForm", app_.RePages().MultiRePageForm);
  switchesOpening_ = TScopedConnection(menu.OnOpening, [this, &menu](const std::string& opening) {
    if (menu.RootOf(opening) == "Etc1")
      menu.SetCheckedByName("MultiRePageForm", app_.RePages().MultiRePageForm);
  });
  table["AutoReplyPage"] = [this, &menu] {
    bool& on = app_.Main().State().AutoReplyPage;
    on = !on;
    menu.SetCheckedByName("AutoReplyPage", on);
  };
  table["MultiRePageForm"] = [this, &menu] {
    bool& on = app_.RePages().MultiRePageForm;
    on = !on;
    menu.SetCheckedByName("MultiRePageForm", on);
  };
}

// The main window's modal host and the result window; the menu's items follow them.
void TAppWidgets::BindDataWindows() {
  data_ = std::make_unique<DataWindows>(app_.Ids(), app_.Ui(), app_.Results(), loop_);
  app_.SetDataWindows(data_.get());
  // The log viewer's widget is made when its model first opens a log.
  logViewCreated_ = TScopedConnection(app_.OnLogViewCreated, [this](TLogViewForm& form) {
    logViewChanged_ = TScopedConnection(form.OnChange, [this, &form] {
      if (form.Visible()) LogViewer();
    });
  });
}

LogViewFormWidget& TAppWidgets::LogViewer() {
  if (!logView_) logView_ = std::make_unique<LogViewFormWidget>(app_.LogView(), loop_);
  return *logView_;
}

// The short-text window's widget comes and goes with its model; it opens with the focus.
void TAppWidgets::FollowFaceMarkForm() {
  TFaceMarkForm* form = app_.Input().FaceMarkForm();
  if (faceMarks_) {
    faceMarks_->Release();
    faceMarks_->deleteLater();  // its own handler may be running
    faceMarks_ = nullptr;
  }
  if (!form || form->Closed()) return;
  faceMarks_ = new FaceMarkFormWidget(*form, loop_);
  faceMarks_->show();
  faceMarks_->raise();
  faceMarks_->activateWindow();
  faceMarks_->FaceMarkList()->setFocus(Qt::OtherFocusReason);
}

// The help page beside the program, in its installed share folder, or in the source tree the
// program was built from.
void TAppWidgets::ShowHelp() {
  const std::string here = QCoreApplication::applicationDirPath().toStdString();
  const TAppHelp help({here, here + "/../share/corvel", CORVEL_HELP_DIR});
  const std::string path = help.HelpFile();
  if (path.empty()) {
    app_.Ui().MessageBox(help.MissingMessage(), "", TMsgButtons::Ok, TMsgIcon::Warning);
    return;
  }
  if (!help_) help_ = std::make_unique<HelpWindow>(path);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void TAppWidgets::Minimize() {
  for (QWidget* w : Windows())
    if (w->isVisible()) w->showMinimized();
}

// The next shown window after the active one comes forward.
void TAppWidgets::SwitchWindow() {
  std::vector<QWidget*> shown;
  for (QWidget* w : Windows())
    if (w->isVisible()) shown.push_back(w);
  if (shown.empty()) return;
  size_t next = 0;
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i]->isActiveWindow()) next = (i + 1) % shown.size();
  shown[next]->raise();
  shown[next]->activateWindow();
}

void TAppWidgets::BringForward() {
  for (QWidget* w : Windows()) {
    if (!w->isVisible() && !w->isMinimized()) continue;
    if (w->isMinimized()) w->showNormal();
    w->raise();
  }
  input_->raise();
  input_->activateWindow();
}

// The permanent windows that have their widget.
std::vector<QWidget*> TAppWidgets::Windows() const {
  std::vector<QWidget*> made;
  for (QWidget* w : std::initializer_list<QWidget*>{input_.get(), main_.get(), users_.get(),
                                                    pages_.get(), terminal_.get()})
    if (w) made.push_back(w);
  return made;
}

}  // namespace corvel
