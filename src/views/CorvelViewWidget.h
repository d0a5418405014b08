// The chat view's window: owns the off-screen buffer, executes the model's paint data into it,
// copies it to the screen, shows the frame styles, the scroll bars and the caret, and forwards
// mouse, keyboard, focus and size events to the model. Shift-JIS becomes Unicode only here, to
// measure and to draw.
#pragma once

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "views/CorvelView.h"
#include "views/TextMeasure.h"

namespace corvel {

class TViewScrollBar;

// Measures CP932 text with a Qt font.
class TQtTextMeasure : public ITextMeasure {
 public:
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  int TextWidth(std::string_view sjis) const override;
  int FontLineHeight() const override { return lineHeight_; }
  double HalfWidth() const { return halfWidth_; }
  // Whether widths are counted in cells (a fixed-pitch font with full-width glyphs of two).
  bool CountsCells() const { return cells_; }

 private:
  QFont font_;
  int lineHeight_ = 1;
  double halfWidth_ = 1;
  bool cells_ = false;
};

// The Qt font for a stored font: the system's default Japanese faces become IPA Gothic.
QFont QtFontOf(const TFontSpec& spec);
// The Qt colour of a stored colour; system colours from the palette.
QColor QtColorOf(TColor color, const QPalette& palette);

class CorvelViewWidget : public QWidget, private ICorvelViewHost {
  Q_OBJECT

 public:
  // A view of its own.
  CorvelViewWidget(TEventLoop& loop, TUiServices& ui, TPaintGuard& guard,
                   QWidget* parent = nullptr);
  // Shows a view that a window model owns: the view measures with this widget's font while
  // shown here, and with its own measure again when the widget is gone.
  CorvelViewWidget(TCorvelView& view, TPaintGuard& guard, QWidget* parent = nullptr);
  ~CorvelViewWidget() override;

  TCorvelView& View() { return *view_; }
  // The text area's top left, in widget coordinates.
  QPoint ClientOrigin() const { return client_.topLeft(); }
  // The buffer as the next paint shows it.
  const QPixmap& OffscreenBuffer() {
    RenderPending();
    return buffer_;
  }
  void SetPopupMenu(QMenu* menu) { popup_ = menu; }

 signals:
  void PopupRequested(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // ICorvelViewHost
  void BufferRedrawn() override;
  void Invalidate() override;
  void PaintNow() override;
  void ScrollBarsChanged() override;
  void CaretChanged() override;
  void FrameChanged() override;
  void FontChanged() override;
  void TakeFocus() override { setFocus(Qt::MouseFocusReason); }
  void BringToFront() override { raise(); }
  void ShowPopupMenu(int x, int y) override;

  CorvelViewWidget(TPaintGuard& guard, QWidget* parent);
  void Attach(TCorvelView& view);
  void Relayout();
  // Executes the paint data of the buffer lines that changed; when the lines moved by whole
  // lines, the pixels of those still shown are moved once, in place.
  void RenderBuffer(int width, int height);
  // The model's paint data is rendered when it is shown: once, however often it was redrawn.
  void RenderPending();
  void DrawLine(QPainter& p, const TPaintList& ops, const std::vector<int>& band, QRect rect);
  int FrameWidth() const;
  QRect CaretRect() const;  // empty while no caret is shown
  void BlinkCaret();
  TFrameHit RawHit(QPoint p) const;
  // The bars follow the model once its change is complete (a change passes through states that
  // need no repaint of the bars).
  void SyncScrollBars();
  void OnVAction(int action);
  void OnHAction(int action);
  QPoint ClientPoint(QPoint p) const { return p - client_.topLeft(); }

  TQtTextMeasure measure_;
  std::unique_ptr<TCorvelView> owned_;
  TCorvelView* view_ = nullptr;
  const ITextMeasure* previousMeasure_ = nullptr;  // of a view not owned
  TPaintGuard& guard_;
  QPixmap buffer_;
  TPaintList drawn_;  // what the buffer shows
  QFont drawnFont_;   // ... in this font
  qint64 drawnPalette_ = 0;
  TViewScrollBar* vbar_;
  TViewScrollBar* hbar_;
  QRect textArea_;  // inside the frame, caption and bars
  QRect client_;    // the text itself: the text area less a small margin
  QRect caption_;
  QRect caretShown_;  // where the caret was last put
  QTimer blink_;
  bool caretPhase_ = true;  // the caret is drawn in this half of its blink
  QPointer<QMenu> popup_;
  // Moving or sizing the control inside its parent.
  TFrameHit frameDrag_ = TFrameHit::Nowhere;
  QPoint dragStart_;
  QRect startGeometry_;
  bool relayouting_ = false;
  bool barsDirty_ = false;
  bool renderPending_ = false;
};

}  // namespace corvel
