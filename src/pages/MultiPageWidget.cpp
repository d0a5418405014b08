#include "pages/MultiPageWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "input/InputForm.h"
#include "platform/Codec.h"
#include "platform/QtText.h"

namespace corvel {

MultiPageFormWidget::MultiPageFormWidget(TMultiPageForm& form, TInputForm& input, TEventLoop& loop)
    : QWidget(nullptr, Qt::Tool), form_(form), input_(input), loop_(loop) {
  setObjectName(QStringLiteral("MultiPageForm"));
  setWindowTitle(QtText(TMultiPageForm::Caption()));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("SendList"));
  QFont fixed = list_->font();
  fixed.setFamily(QStringLiteral("IPAGothic"));
  list_->setFont(fixed);  // the columns "%3s %8s %s" line up
  box_ = new QComboBox(this);
  box_->setObjectName(QStringLiteral("PageInputBox"));
  box_->setEditable(true);
  box_->setInsertPolicy(QComboBox::NoInsert);
  box_->lineEdit()->installEventFilter(this);
  send_ = new QPushButton(QString::fromUtf8("送信(&S)"), this);
  send_->setObjectName(QStringLiteral("SendButton"));
  delete_ = new QPushButton(QString::fromUtf8("削除(&D)"), this);
  delete_->setObjectName(QStringLiteral("DeleteButton"));
  clear_ = new QPushButton(QString::fromUtf8("クリア(&C)"), this);
  clear_->setObjectName(QStringLiteral("ClearButton"));

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(send_);
  buttons->addWidget(delete_);
  buttons->addWidget(clear_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(list_, 1);
  layout->addWidget(box_);
  layout->addLayout(buttons);

  // The selection, not the current row (which the list sets by itself on taking the focus).
  QObject::connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    if (showing_) return;
    const auto chosen = list_->selectedItems();
    const int row = chosen.isEmpty() ? -1 : list_->row(chosen.front());
    Guard([&] { form_.Selected = row; });
    delete_->setEnabled(row >= 0);
  });
  QObject::connect(box_, &QComboBox::editTextChanged, this, [this](const QString&) {
    if (!showing_) TakeText();
  });
  QObject::connect(send_, &QPushButton::clicked, this, [this] {
    Guard([&] {
      TakeText();
      form_.Send();
    });
  });
  QObject::connect(delete_, &QPushButton::clicked, this,
                   [this] { Guard([&] { form_.Delete(); }); });
  QObject::connect(clear_, &QPushButton::clicked, this, [this] { Guard([&] { form_.Clear(); }); });
  changed_ = TScopedConnection(form_.OnChange, [this] { ShowModel(); });

  showing_ = true;
  move(form_.Left, form_.Top);
  resize(form_.Width, form_.Height);
  showing_ = false;
  ShowModel();
}

MultiPageFormWidget::~MultiPageFormWidget() = default;

void MultiPageFormWidget::TakeText() {
  form_.PageInputBox = Utf8ToSjis(box_->currentText().toStdString());
}

void MultiPageFormWidget::ShowModel() {
  showing_ = true;
  list_->clear();
  for (const std::string& line : form_.SendList()) list_->addItem(QtText(line));
  list_->setCurrentRow(form_.Selected);
  if (form_.Selected < 0) list_->clearSelection();
  const QString text = QtText(form_.PageInputBox);
  if (box_->count() != static_cast<int>(form_.History().size()) || [&] {
        for (int i = 0; i < box_->count(); ++i)
          if (box_->itemText(i) != QtText(form_.History()[static_cast<std::size_t>(i)])) return true;
        return false;
      }()) {
    box_->clear();
    for (const std::string& message : form_.History()) box_->addItem(QtText(message));
  }
  if (box_->currentText() != text) box_->setEditText(text);
  delete_->setEnabled(form_.Selected >= 0);
  showing_ = false;
  if (form_.Visible && !isVisible()) {
    // The focus stays with the window that had it.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
  } else if (!form_.Visible && isVisible()) {
    hide();
  }
}

bool MultiPageFormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_->lineEdit() || event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  auto* e = static_cast<QKeyEvent*>(event);
  const int k = e->key();
  if (k < Qt::Key_F1 || k > Qt::Key_F12) return false;
  const Qt::KeyboardModifiers m = e->modifiers();
  Guard([&] {
    TakeText();
    input_.FunctionKeyDown(
        k - Qt::Key_F1,
        {bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)});
  });
  return true;
}

void MultiPageFormWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  Guard([&] {
    form_.Active = isActiveWindow();
    input_.SetTextTarget(form_.Active ? TTextTarget::MultiPage : TTextTarget::InputBox);
  });
}

void MultiPageFormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  Guard([&] {
    form_.Visible = false;
    form_.Active = false;
  });
}

void MultiPageFormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (showing_ || !isVisible()) return;
  form_.Left = x();
  form_.Top = y();
}

void MultiPageFormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (showing_ || !isVisible()) return;
  form_.Width = width();
  form_.Height = height();
}

}  // namespace corvel
