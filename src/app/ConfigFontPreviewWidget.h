// The fonts and colours window's sample: a small chat view of its own, painted by the views'
// own painter with the font and colours being edited, for the page shown.
#pragma once

#include <QWidget>

#include "app/ConfigForm.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"
#include "views/CorvelView.h"

class QTabWidget;

namespace corvel {

class CorvelViewWidget;

class ConfigFontPreviewWidget : public QWidget {
  Q_OBJECT

 public:
  ConfigFontPreviewWidget(TConfigForm& form, QTabWidget& pages, TEventLoop& loop, TUiServices& ui,
                          TPaintGuard& guard, QWidget* parent = nullptr);

  CorvelViewWidget* Sample() const { return sample_; }

 protected:
  // The sample's lines wrap at its width: they are laid out again when it is resized.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSample();

  TConfigForm& form_;
  QTabWidget& pages_;
  CorvelViewWidget* sample_ = nullptr;
  TScopedConnection changed_;
};

}  // namespace corvel
