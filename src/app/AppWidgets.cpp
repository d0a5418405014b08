#include "app/AppWidgets.h"

#include <QApplication>

#include "app/Config2Widget.h"
#include "app/FirstConfigWidget.h"
#include "engine/SelectLinkWidget.h"
#include "input/InputFormWidget.h"
#include "input/SelectCHFormWidget.h"
#include "views/MainFormWidget.h"
#include "views/TerminalFormWidget.h"
#include "views/UserFormWidget.h"

namespace corvel {

TAppWidgets::TAppWidgets(TCorvelApp& app, TEventLoop& loop) : app_(app), loop_(loop) {
  // The start-up order: the input window (the application's main window), the main window,
  // the user list window, the terminal window.
  input_ = std::make_unique<InputFormWidget>(app_.Input(), loop_);
  main_ = std::make_unique<MainFormWidget>(app_.Main(), loop_);
  users_ = std::make_unique<UserFormWidget>(app_.Users(), app_.Main(), loop_);
  terminal_ = std::make_unique<TerminalFormWidget>(app_.Terminal(), loop_, input_.get());
  shown_ = TScopedConnection(app_.Main().OnShowWindow, [this](const std::string& item, bool) {
    if (item == "TerminalFormVisible") app_.Terminal().VisibleChanged();
  });
  navigation_ = std::make_unique<Config2Widget>(app_.Navigation(), loop_, input_.get());
  rooms_ = std::make_unique<SelectCHFormWidget>(app_.RoomSelection(), loop_, input_.get());

  QObject::connect(input_.get(), &InputFormWidget::closeRequested, input_.get(),
                   [this] { Close(); });
  app_.Engine().OnOpenSettings = [this] { OpenEngineSettings(); };
  BindMenu();
}

TAppWidgets::~TAppWidgets() {
  app_.Engine().OnOpenSettings = nullptr;
  shown_.Reset();
  router_.reset();
  rooms_.reset();
  navigation_.reset();
  terminal_.reset();
  users_.reset();
  main_.reset();
  input_.reset();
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

void TAppWidgets::Close() { CloseWith(false); }
void TAppWidgets::CloseUnattended() { CloseWith(true); }

void TAppWidgets::CloseWith(bool unattended) {
  if (closed_) return;
  bool closing = false;
  loop_.Guard([&] { closing = app_.CloseRequest(unattended); });
  if (!closing) return;
  closed_ = true;
  navigation_->hide();
  rooms_->hide();
  terminal_->hide();
  users_->hide();
  main_->hide();
  input_->CloseWindow();
  if (OnClosed) OnClosed();
}

void TAppWidgets::BindMenu() {
  TMenuRouter::TTable table;
  table["ConnectMenu"] = [this] { app_.Engine().CoonnectEngine(); };
  table["Navigation"] = [this] { app_.ShowNavigation(); };
  table["Exit1"] = [this] { Close(); };
  router_ = std::make_unique<TMenuRouter>(app_.Main(), std::move(table));
}

void TAppWidgets::OpenEngineSettings() {
  if (RunEngineSettings(app_.EngineSettings(), loop_, ActiveParent()))
    app_.EngineChosen(app_.Link().EngineIndex());
}

QWidget* TAppWidgets::ActiveParent() const {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return input_.get();
}

}  // namespace corvel
