// The log viewer's window: the view of its model in a window of its own, shown while the model
// is open; closing the window closes the model.
#pragma once

#include <QWidget>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/CorvelViewWidget.h"
#include "views/LogViewForm.h"

namespace corvel {

class LogViewFormWidget : public QWidget {
  Q_OBJECT

 public:
  LogViewFormWidget(TLogViewForm& form, TEventLoop& loop, QWidget* parent = nullptr);

  CorvelViewWidget& ViewWidget() { return *view_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowModel();

  TLogViewForm& form_;
  TEventLoop& loop_;
  CorvelViewWidget* view_;
  TScopedConnection changed_;
};

}  // namespace corvel
