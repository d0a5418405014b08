#include "pages/RePageWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "input/InputForm.h"
#include "platform/Codec.h"
#include "views/CorvelViewWidget.h"
#include "platform/QtText.h"

namespace corvel {

RePageFormWidget::RePageFormWidget(TRePageForm& form, TRePageManager& manager, TInputForm& input,
                                   TEventLoop& loop)
    : QWidget(nullptr, Qt::Tool), form_(&form), manager_(manager), input_(input), loop_(loop) {
  setObjectName(QStringLiteral("RePageForm"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  messages_ = new QListWidget(this);
  messages_->setObjectName(QStringLiteral("MessageList"));
  messages_->setFocusPolicy(Qt::NoFocus);
  box_ = new QLineEdit(this);
  box_->setObjectName(QStringLiteral("InputBox"));
  box_->installEventFilter(this);
  cancel_ = new QPushButton(QString::fromUtf8("閉じる"), this);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->setFocusPolicy(Qt::NoFocus);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(box_, 1);
  bottom->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(messages_, 1);
  layout->addLayout(bottom);

  QObject::connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) {
    Guard([&] {
      if (form_) form_->InputBox = Utf8ToSjis(text.toStdString());
    });
  });
  QObject::connect(cancel_, &QPushButton::clicked, this, [this] {
    Guard([&] {
      if (form_) form_->Close();
    });
  });
  changed_ = TScopedConnection(form.OnChange, [this] { ShowModel(); });

  placing_ = true;
  setWindowTitle(QtText(form.Caption()));
  setFont(QtFontOf(form.Font));
  move(form.Left(), form.Top());
  resize(form.Width(), form.Height());
  placing_ = false;
  ShowModel();
}

RePageFormWidget::~RePageFormWidget() = default;

void RePageFormWidget::Release() {
  changed_.Reset();
  form_ = nullptr;
  hide();
}

void RePageFormWidget::ShowModel() {
  if (!form_) return;
  const auto& list = form_->MessageList();
  while (messages_->count() > static_cast<int>(list.size())) delete messages_->takeItem(0);
  for (int i = messages_->count(); i < static_cast<int>(list.size()); ++i)
    messages_->addItem(QtText(list[static_cast<std::size_t>(i)]));
  messages_->scrollToBottom();
  const QString text = QtText(form_->InputBox);
  if (box_->text() != text) box_->setText(text);
  const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (onTop != form_->StayOnTop) {
    setWindowFlag(Qt::WindowStaysOnTopHint, form_->StayOnTop);
    if (form_->Visible) show();
  }
  if (form_->Visible && !isVisible()) {
    // A page that arrives while the user works in another program takes no focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating, QApplication::activeWindow() == nullptr);
    show();
  }
  if (form_->Visible && form_->InputFocused && QApplication::activeWindow()) {
    raise();
    activateWindow();
    box_->setFocus(Qt::OtherFocusReason);
  }
}

bool RePageFormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::KeyPress)
    return Key(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

bool RePageFormWidget::Key(QKeyEvent* e) {
  bool taken = false;
  Guard([&] {
    if (!form_) return;
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    const TModifierState held{bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier),
                              bool(m & Qt::AltModifier)};
    form_->KeyPress();
    if ((k == Qt::Key_Shift && held.ctrl) || (k == Qt::Key_Control && held.shift)) {
      manager_.Activate();
      taken = true;
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      form_->InputBox = Utf8ToSjis(box_->text().toStdString());
      form_->Enter();
      taken = true;
    } else if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
      // The input window's slot; its text comes back to the active page window.
      input_.FunctionKeyDown(k - Qt::Key_F1, held);
      taken = true;
    }
  });
  return taken;
}

void RePageFormWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !form_) return;
  Guard([&] {
    if (isActiveWindow()) {
      manager_.SetActiveForm(form_);
      input_.SetTextTarget(TTextTarget::RePage);
    } else if (manager_.ActiveForm() == form_) {
      manager_.SetActiveForm(nullptr);
      input_.SetTextTarget(TTextTarget::InputBox);
    }
  });
}

void RePageFormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  Guard([&] {
    if (form_) form_->Close();
  });
}

void RePageFormWidget::SaveBounds() {
  if (placing_ || !form_) return;
  form_->SetBounds(y(), x(), height(), width());
}

void RePageFormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (isVisible()) SaveBounds();
}

void RePageFormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isVisible()) SaveBounds();
}

RePageWindows::RePageWindows(TRePageManager& manager, TInputForm& input, TEventLoop& loop)
    : manager_(manager), input_(input), loop_(loop) {
  opened_ = TScopedConnection(manager_.OnFormOpened, [this](TRePageForm& form) {
    auto* window = new RePageFormWidget(form, manager_, input_, loop_);
    windows_[&form] = window;
  });
  closed_ = TScopedConnection(manager_.OnFormClosed, [this](TRePageForm& form) {
    auto it = windows_.find(&form);
    if (it == windows_.end()) return;
    RePageFormWidget* window = it->second;
    windows_.erase(it);
    const bool wasActive = window->isActiveWindow();
    window->Release();
    // Its own handler may be running: it goes once that has returned.
    window->deleteLater();
    if (wasActive) input_.SetTextTarget(TTextTarget::InputBox);
  });
}

RePageWindows::~RePageWindows() {
  opened_.Reset();
  closed_.Reset();
  for (auto& [form, window] : windows_) delete window;
}

RePageFormWidget* RePageWindows::Window(const TRePageForm& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<RePageFormWidget*> RePageWindows::Windows() const {
  std::vector<RePageFormWidget*> out;
  for (const auto& form : manager_.Forms())
    if (RePageFormWidget* w = Window(*form)) out.push_back(w);
  return out;
}

}  // namespace corvel
