#include "views/ViewFindWidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include "platform/QtText.h"
#include "views/ViewFindTexts.h"

namespace corvel {

ViewFindWidget::ViewFindWidget(TViewFind& find, TEventLoop& loop, QWidget* parent)
    : QWidget(parent), find_(find), loop_(loop) {
  setObjectName(QStringLiteral("FindBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(4);
  caption_ = new QLabel(this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("FindText"));
  edit_->installEventFilter(this);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("FindCount"));
  count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("000000/000000")));
  auto button = [this](Qt::ArrowType arrow, std::string_view tip) {
    auto* b = new QToolButton(this);
    if (arrow != Qt::NoArrow) b->setArrowType(arrow);
    b->setToolTip(QtText(tip));
    b->setFocusPolicy(Qt::NoFocus);  // the typing stays in the edit
    b->setAutoRaise(true);
    return b;
  };
  previous_ = button(Qt::UpArrow, find_texts::kFindPrevious);
  next_ = button(Qt::DownArrow, find_texts::kFindNext);
  close_ = button(Qt::NoArrow, find_texts::kFindClose);
  close_->setText(QStringLiteral("\u00D7"));
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("FindNotice"));
  row->addWidget(caption_);
  row->addWidget(edit_, 1);
  row->addWidget(count_);
  row->addWidget(previous_);
  row->addWidget(next_);
  row->addWidget(notice_, 1);
  row->addWidget(close_);

  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    const std::string sjis = SjisText(text);
    if (sjis != find_.Text()) Guard([&] { find_.SetText(sjis); });
  });
  connect(previous_, &QToolButton::clicked, this, [this] { Guard([&] { find_.Previous(); }); });
  connect(next_, &QToolButton::clicked, this, [this] { Guard([&] { find_.Next(); }); });
  connect(close_, &QToolButton::clicked, this, [this] { CloseBar(); });
  changed_ = TScopedConnection(find_.OnChange, [this] { Sync(); });
  Sync();
}

ViewFindWidget::~ViewFindWidget() = default;

void ViewFindWidget::SetCaption(const QString& caption) {
  caption_->setText(caption);
}

void ViewFindWidget::FocusEdit() {
  edit_->selectAll();
  edit_->setFocus(Qt::ShortcutFocusReason);
}

void ViewFindWidget::Sync() {
  ShowText(edit_, find_.Text());
  count_->setText(find_.Text().empty() ? QString() : QtText(find_.CountText()));
  switch (find_.Wrapped()) {
    case TViewFind::WrappedToTop:
      notice_->setText(QtText(find_texts::kWrappedToTop));
      break;
    case TViewFind::WrappedToBottom:
      notice_->setText(QtText(find_texts::kWrappedToBottom));
      break;
    case TViewFind::NoWrap:
      notice_->clear();
      break;
  }
  const bool any = find_.Count() > 0;
  previous_->setEnabled(any);
  next_->setEnabled(any);
  // A text found nowhere shows on a light red field.
  const bool none = !any && !find_.Searching() && !find_.Text().empty();
  QPalette pal = palette();
  if (none) pal.setColor(QPalette::Base, QColor(0xFF, 0xD0, 0xD0));
  edit_->setPalette(pal);
}

void ViewFindWidget::CloseBar() {
  Guard([&] { find_.Close(); });
  emit Closed();
}

bool ViewFindWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (key->modifiers().testFlag(Qt::ShiftModifier))
          Guard([&] { find_.Previous(); });
        else
          Guard([&] { find_.Next(); });
        return true;
      case Qt::Key_Escape:
        CloseBar();
        return true;
      case Qt::Key_F:
        if (key->modifiers() != Qt::ControlModifier) break;
        FocusEdit();
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// What the edit leaves (Shift alone, keys it has no use for) ends here: the window's rule that
// Shift sends the focus to the input window is not for the find bar.
void ViewFindWidget::keyPressEvent(QKeyEvent* event) {
  event->accept();
}

}  // namespace corvel
