#include "app/TrayIconWidget.h"

#include <QAction>

#include "platform/QtAppIcon.h"
#include "platform/QtText.h"

namespace corvel {

TrayIconWidget::TrayIconWidget(TTrayState& state) : state_(state) {
  icon_.setContextMenu(&menu_);
  connect(&menu_, &QMenu::aboutToShow, this, &TrayIconWidget::FillMenu);
  connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
    if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) state_.Activate();
  });
  changed_ = TScopedConnection(state_.OnChange, [this] { ShowState(); });
  ShowState();
  FillMenu();
}

TrayIconWidget::~TrayIconWidget() {
  icon_.hide();
}

bool TrayIconWidget::ShowIfAvailable() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
  icon_.show();
  return true;
}

void TrayIconWidget::ShowState() {
  icon_.setIcon(CorvelIcon(state_.Connected()));
  icon_.setToolTip(QtText(state_.ToolTip()));
}

void TrayIconWidget::FillMenu() {
  menu_.clear();
  for (const TTrayEntry& entry : state_.Entries()) {
    if (entry.separatorBefore) menu_.addSeparator();
    QAction* action = menu_.addAction(QtText(entry.caption));
    action->setObjectName(QString::fromStdString(entry.name));
    action->setCheckable(entry.checkable);
    action->setChecked(entry.checked);
    action->setEnabled(entry.enabled);
    const std::string name = entry.name;
    connect(action, &QAction::triggered, this, [this, name] { state_.Choose(name); });
  }
}

}  // namespace corvel
