// The find bar of the chat views: a line edit for the text (Japanese through the input method),
// the count of matches ("3/120"), previous and next buttons, a close button, and the notice
// that the search went round an end. Enter and Shift+Enter go to the next and previous match,
// Esc closes; every key typed here stays in the bar.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/ViewFind.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace corvel {

class ViewFindWidget : public QWidget {
  Q_OBJECT

 public:
  // Shows `find`, which must outlive the widget; the handlers call it through `loop`'s guard.
  ViewFindWidget(TViewFind& find, TEventLoop& loop, QWidget* parent = nullptr);
  ~ViewFindWidget() override;

  QLineEdit& Edit() { return *edit_; }
  QLabel& CountLabel() { return *count_; }
  QLabel& NoticeLabel() { return *notice_; }
  QToolButton& PreviousButton() { return *previous_; }
  QToolButton& NextButton() { return *next_; }
  QToolButton& CloseButton() { return *close_; }
  // What the bar searches ("ログ画面を検索").
  void SetCaption(const QString& caption);
  // The text selected and the focus in the edit, ready for typing.
  void FocusEdit();

 signals:
  // The user closed the bar (Esc or the close button).
  void Closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Sync();
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  void CloseBar();

  TViewFind& find_;
  TEventLoop& loop_;
  QLabel* caption_;
  QLineEdit* edit_;
  QLabel* count_;
  QToolButton* previous_;
  QToolButton* next_;
  QToolButton* close_;
  QLabel* notice_;
  TScopedConnection changed_;
};

}  // namespace corvel
