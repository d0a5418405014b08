#include "input/InputBoxWidget.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

namespace corvel {

InputBoxWidget::InputBoxWidget(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("InputBox"));
  setAttribute(Qt::WA_InputMethodEnabled);
}

void InputBoxWidget::CommitComposition() {
  if (!Composing()) return;
  QGuiApplication::inputMethod()->commit();
  if (!Composing()) return;
  // No input method took the request (none is running): the composition is entered here.
  QInputMethodEvent commit;
  commit.setCommitString(preedit_);
  inputMethodEvent(&commit);
}

bool InputBoxWidget::event(QEvent* event) {
  // The window's own keys (Ctrl+C, Ctrl+V, the mirrored menu's shortcuts, ...) arrive as key
  // presses and go to the window before any shortcut of the application.
  if (event->type() == QEvent::ShortcutOverride && OnWantsKey &&
      OnWantsKey(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void InputBoxWidget::keyPressEvent(QKeyEvent* event) {
  if (OnKeyPress && OnKeyPress(event)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void InputBoxWidget::keyReleaseEvent(QKeyEvent* event) {
  if (OnKeyRelease) OnKeyRelease(event);
  QLineEdit::keyReleaseEvent(event);
}

void InputBoxWidget::inputMethodEvent(QInputMethodEvent* event) {
  preedit_ = event->preeditString();
  QLineEdit::inputMethodEvent(event);
}

void InputBoxWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (OnContextMenu) OnContextMenu(event->globalPos());
  event->accept();
}

void InputBoxWidget::focusOutEvent(QFocusEvent* event) {
  if (OnFocusOut) OnFocusOut();
  QLineEdit::focusOutEvent(event);
}

}  // namespace corvel
