// The input window's edit box: a stock line editor, so that the platform's input method works
// in it (the composition shows in the box, a committed text is entered). Keys reach the input
// window first; what it does not take is edited here.
#pragma once

#include <QLineEdit>
#include <functional>

namespace corvel {

class InputBoxWidget : public QLineEdit {
  Q_OBJECT

 public:
  explicit InputBoxWidget(QWidget* parent = nullptr);

  // An input method's composition is in progress.
  bool Composing() const { return !preedit_.isEmpty(); }
  const QString& Preedit() const { return preedit_; }
  // Ends the composition by entering it as it stands.
  void CommitComposition();

  // Called for every key before the editor's own handling; true when the key was taken.
  std::function<bool(QKeyEvent*)> OnKeyPress;
  // Whether the window takes the key (then no shortcut of the application gets it first).
  std::function<bool(QKeyEvent*)> OnWantsKey;
  std::function<void(QKeyEvent*)> OnKeyRelease;
  std::function<void(QPoint globalPos)> OnContextMenu;
  std::function<void()> OnFocusOut;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString preedit_;
};

}  // namespace corvel
