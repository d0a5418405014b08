#include "app/AppDialogsWidget.h"

#include "engine/SelectLinkWidget.h"

namespace corvel {

AppDialogs::AppDialogs(TCorvelApp& app, TEventLoop& loop, QWidget* parent)
    : app_(app), loop_(loop), parent_(parent) {
  navigationOpened_ = TScopedConnection(app_.Navigation().OnChanged, [this] {
    if (!navigation_ && app_.Navigation().Visible()) Navigation();
  });
  roomsOpened_ = TScopedConnection(app_.RoomSelection().OnChanged, [this] {
    if (!rooms_ && app_.RoomSelection().Exists())
      rooms_ = new SelectCHFormWidget(app_.RoomSelection(), loop_, parent_);
  });
  app_.Navigation().SetMailDialog(&mail_);
  app_.Engine().OnOpenSettings = [this] { OpenEngineSettings(); };
}

AppDialogs::~AppDialogs() {
  app_.Engine().OnOpenSettings = nullptr;
  navigationOpened_.Reset();
  roomsOpened_.Reset();
  app_.Navigation().SetMailDialog(nullptr);
  delete rooms_.data();
  delete navigation_.data();
}

Config2Widget* AppDialogs::Navigation() {
  if (!navigation_) {
    navigation_ = new Config2Widget(app_.Navigation(), loop_, parent_);
    mail_.SetParent(navigation_);  // the error log is mailed from the navigation window
  }
  return navigation_;
}

void AppDialogs::HideNavigation() {
  if (navigation_) navigation_->hide();
}

void AppDialogs::ShowNavigation() {
  loop_.Guard([this] { app_.ShowNavigation(); });
}

void AppDialogs::OpenEngineSettings() {
  QWidget* parent = navigation_ && navigation_->isVisible() ? navigation_.data() : parent_.data();
  RunEngineSettings(app_.EngineSettings(), loop_, parent);
  // Choosing an engine switches the link at once, so the main window keeps it either way.
  loop_.Guard([this] { app_.EngineChosen(app_.Link().EngineIndex()); });
}

}  // namespace corvel
