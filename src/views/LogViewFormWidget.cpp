#include "views/LogViewFormWidget.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "platform/QtShown.h"
#include "platform/QtText.h"

namespace corvel {

LogViewFormWidget::LogViewFormWidget(TLogViewForm& form, TEventLoop& loop, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("LogViewForm"));
  view_ = new CorvelViewWidget(form_.View(), form_.PaintGuard(), this);
  view_->setObjectName(QStringLiteral("LogViewer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  move(form_.Left, form_.Top);
  resize(form_.Width, form_.Height);
  changed_ = TScopedConnection(form_.OnChange, [this] { ShowModel(); });
  ShowModel();
}

void LogViewFormWidget::ShowModel() {
  setWindowTitle(QtText(form_.Caption()));
  FollowShown(*this, form_.Visible());
}

void LogViewFormWidget::closeEvent(QCloseEvent* event) {
  loop_.Guard([&] { form_.Close(); });
  QWidget::closeEvent(event);
}

}  // namespace corvel
