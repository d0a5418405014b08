// The page list window "PAGE一覧ｳｨﾝﾄﾞｳ": the page stack, or (while the main window's
// "IDListCheck" is checked) the partner list beside or above the per-partner view with the
// separator between them; the pop-up shared with the pick lists, double click, Enter and the
// space bar; and the hint window that shows a message too wide for its cell. Shown and hidden
// through the main window's Show menu; it follows the window lock.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "pages/PageForm.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/CorvelViewWidget.h"
#include "views/ListGridWidget.h"
#include "views/MainForm.h"
#include "views/MainFormWidget.h"

class QMenu;
class QSplitter;
class QStackedWidget;

namespace corvel {

// The borderless hint: the lines of the hint model at its place; the mouse goes through it.
class PageHintWidget : public QWidget {
  Q_OBJECT

 public:
  PageHintWidget(TPageHintForm& hint, const QFont& font);
  // Shown, placed and sized as the model holds it.
  void Sync();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPageHintForm& hint_;
};

class PageFormWidget : public QWidget {
  Q_OBJECT

 public:
  PageFormWidget(TPageForm& pages, TMainForm& main, TEventLoop& loop, QWidget* parent = nullptr);
  ~PageFormWidget() override;

  ListGridWidget& List(TPageForm::TGridKind kind) { return *lists_[kind]; }
  QSplitter& Separator() { return *separator_; }
  QMenu& Popup() { return *popup_; }
  PageHintWidget& Hint() { return *hint_; }
  // The stack (0) or the partner panes (1) in front.
  int ShownPane() const;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TPlace;
  void BindList(TPageForm::TGridKind kind);
  void ApplyLayout();
  void ShowPopup(TPageForm::TGridKind kind, QPoint globalPos);
  void FillPopup();
  void FillPopup(QMenu* menu, const std::string& parent);
  void HoverAt(TPageForm::TGridKind kind, QPoint viewportPos);
  void HideHint();
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }

  TPageForm& pages_;
  TMainForm& main_;
  TEventLoop& loop_;
  QStackedWidget* stack_;
  QSplitter* separator_;
  std::array<ListGridWidget*, 3> lists_{};
  QMenu* popup_;
  std::unique_ptr<PageHintWidget> hint_;
  TQtTextMeasure measure_;
  std::unique_ptr<TPlace> place_;
  TQuitWatch* quit_;
  std::vector<TScopedConnection> connections_;
  bool placing_ = false;
  bool popupCtrl_ = false;  // Ctrl was held when the pop-up was asked for
};

}  // namespace corvel
