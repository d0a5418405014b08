#include "app/ConfigFontPreviewWidget.h"

#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ConfigFontPreview.h"
#include "platform/QtText.h"
#include "views/CorvelViewWidget.h"

namespace corvel {

ConfigFontPreviewWidget::ConfigFontPreviewWidget(TConfigForm& form, QTabWidget& pages,
                                                 TEventLoop& loop, TUiServices& ui,
                                                 TPaintGuard& guard, QWidget* parent)
    : QWidget(parent), form_(form), pages_(pages) {
  setObjectName(QStringLiteral("Preview"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QtText("\x8c\xa9\x96\x7b")));  // 見本
  sample_ = new CorvelViewWidget(loop, ui, guard, this);
  sample_->setObjectName(QStringLiteral("Sample"));
  sample_->setFixedHeight(100);
  sample_->setFocusPolicy(Qt::NoFocus);
  TCorvelView& view = sample_->View();
  view.SetBvStyle(bvClientLow);
  view.SetScrollBar(TScrollBarKind::None);
  view.SetMaxChar(129);
  layout->addWidget(sample_);
  sample_->installEventFilter(this);
  changed_ = TScopedConnection(form_.OnChanged, [this] { ShowSample(); });
  connect(&pages_, &QTabWidget::currentChanged, this, [this] { ShowSample(); });
  ShowSample();
}

bool ConfigFontPreviewWidget::eventFilter(QObject* watched, QEvent* event) {
  const bool result = QWidget::eventFilter(watched, event);
  if (watched == sample_ && event->type() == QEvent::Resize)
    QMetaObject::invokeMethod(
        this, [this] { ShowSample(); }, Qt::QueuedConnection);
  return result;
}

void ConfigFontPreviewWidget::ShowSample() {
  const TChatPreview p = FontPreview(form_, pages_.currentIndex());
  TCorvelView& view = sample_->View();
  view.SetFont(p.font);
  view.SetColor(p.background);
  view.SetIgnoreEffect(p.auxiliary);
  view.SetNormalMode(p.auxiliary);
  view.SetConvColor(p.font.color);
  view.SetHandleColor(p.handle);
  view.SetAccentColor(p.accent);
  view.SetAccentBackColor(p.accentBack);
  view.SetMailAddressColor(p.mail);
  view.SetAddressColor(p.url);
  view.SetAccents(p.accents);
  view.Clear();
  for (const TPreviewLine& line : p.lines) {
    view.SetLineColor(line.color);
    view.AddLine(line.text);
  }
}

}  // namespace corvel
