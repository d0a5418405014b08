#include "input/FunctionKeyBarWidget.h"

#include <QHBoxLayout>
#include <algorithm>

#include "platform/Codec.h"
#include "views/CorvelViewWidget.h"
#include "platform/QtText.h"

namespace corvel {
namespace {
// A slot's text as a button or menu caption: an ampersand is shown, not taken as a mnemonic.
QString CaptionOf(std::string_view sjis) {
  return QtText(sjis).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A button whose caption is cut at the right with an ellipsis when the button is too narrow,
// so that the bank letter, key number and the start of the handle stay readable. The whole
// caption is the button's accessible name.
class TKeyButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  void SetCaption(const QString& caption) {
    setAccessibleName(caption);
    Elide();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    Elide();
  }

 private:
  void Elide() {
    const int room = std::max(0, width() - 8);
    setText(fontMetrics()
                .elidedText(accessibleName(), Qt::ElideRight, room)
                .replace(QLatin1Char('&'), QStringLiteral("&&")));
  }
};

}  // namespace

FunctionKeyBarWidget::FunctionKeyBarWidget(TFunctionKeys& keys,
                                           std::function<void(const std::function<void()>&)> guard,
                                           QWidget* parent)
    : QWidget(parent), keys_(keys), guard_(std::move(guard)), menu_(new QMenu(this)) {
  setObjectName(QStringLiteral("ButtonPanel"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  for (int key = 0; key < kKeysPerBank; ++key) {
    auto* b = new TKeyButton(this);
    b->setObjectName(QStringLiteral("ExSpeedButton%1").arg(key + 1));
    b->setFocusPolicy(Qt::NoFocus);  // the input box keeps the focus
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->setMinimumWidth(8);
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QPushButton::clicked, this,
            [this, key] { guard_([&] { keys_.FunctionKeyPush(key); }); });
    connect(b, &QPushButton::customContextMenuRequested, this, [this, key, b](const QPoint& p) {
      const QPoint global = b->mapToGlobal(p);
      ButtonMenu(key, &global);
    });
    row->addWidget(b, 1);
    buttons_[key] = b;
  }
  changed_ = TScopedConnection(keys_.OnButtonsChange, [this] { Refresh(); });
  Refresh();
}

void FunctionKeyBarWidget::Refresh() {
  const auto& faces = keys_.Buttons();
  for (int key = 0; key < kKeysPerBank; ++key) {
    QPushButton* b = buttons_[key];
    const TButtonFace& face = faces[key];
    static_cast<TKeyButton*>(b)->SetCaption(QtText(face.caption));
    b->setToolTip(QtText(face.hint));
    QPalette palette = b->palette();
    palette.setColor(QPalette::ButtonText, QtColorOf(face.color, palette));
    b->setPalette(palette);
  }
}

QMenu* FunctionKeyBarWidget::ButtonMenu(int key, const QPoint* globalPos) {
  menu_->clear();
  menu_->addAction(QString::fromUtf8("登録内容の削除"), this,
                   [this, key] { guard_([&] { keys_.DeleteButtonValue(key); }); });
  menu_->addSeparator();
  for (int bank = 0; bank < 4; ++bank) {
    menu_->addAction(CaptionOf(keys_.SlotCaption(bank, key)), this,
                     [this, bank, key] { guard_([&] { keys_.PushBankKey(bank, key); }); });
  }
  if (globalPos) menu_->popup(*globalPos);
  return menu_;
}

}  // namespace corvel
