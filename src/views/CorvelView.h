// The chat view control: a read-only, append-mostly text pane. It wraps added texts into stored
// lines, keeps a colour per line, draws the visible lines (as paint data) with element colouring,
// scrolls with acceleration, and lets the user select, copy and open links. The widget shows
// the buffer and forwards the window's events here.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Analysis.h"
#include "platform/Signal.h"
#include "settings/GenRegist.h"
#include "views/CorvelLineStore.h"
#include "views/CorvelViewLayout.h"
#include "views/CorvelViewLinks.h"
#include "views/CorvelViewPaint.h"
#include "views/CorvelViewSelection.h"
#include "views/ReplaceFont.h"
#include "views/ScrollAccelerator.h"
#include "views/ViewColor.h"

namespace corvel {

class TEventLoop;
class TUiServices;
class ITextMeasure;

// Frame styles: a set of these bits.
enum TBvStyle : std::uint8_t {
  bvCaption = 1,
  bvVResize = 2,
  bvHResize = 4,
  bvMove = 8,
  bvClientLow = 16,
  bvDblFrame = 32,
};
using TBvStyles = std::uint8_t;

enum class TScrollBarKind { None, Horizontal, Vertical, Both };

// Standard scroll-bar codes.
enum TScrollCode {
  scLineUp = 0,
  scLineDown = 1,
  scPageUp = 2,
  scPageDown = 3,
  scThumbPosition = 4,
  scThumbTrack = 5,
  scTop = 6,
  scBottom = 7,
  scEndScroll = 8,
};

enum class TViewKey { Up, Down, Left, Right, PageUp, PageDown, Home, End, Other };
struct TShiftState {
  bool shift = false, ctrl = false, alt = false;
};
enum class TMouseButton { Left, Right, Middle };

// What a point of the frame is, after the frame styles are applied.
enum class TFrameHit {
  Nowhere,
  Client,
  Caption,
  Left,
  Right,
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};

// The process-wide paint guard of the chat views: no view paints while another paint runs.
// Owned by whoever creates the views and passed to each.
class TPaintGuard {
 public:
  int Depth() const { return depth_; }
  void Raise() { ++depth_; }
  void Lower() { --depth_; }

 private:
  int depth_ = 0;
};

// What the model asks of its window.
class ICorvelViewHost {
 public:
  virtual ~ICorvelViewHost() = default;
  // The buffer's paint data was redrawn (and maybe resized): render it off-screen by the time it
  // is next shown. Received lines redraw it once a line, and paint once for all of them.
  virtual void BufferRedrawn() = 0;
  virtual void Invalidate() = 0;  // paint in the normal cycle
  virtual void PaintNow() = 0;    // paint before returning
  virtual void ScrollBarsChanged() = 0;
  virtual void CaretChanged() = 0;
  virtual void FrameChanged() = 0;  // frame style or caption
  virtual void FontChanged() = 0;   // the font changed: measure with the new one
  virtual void TakeFocus() = 0;
  virtual void BringToFront() = 0;
  virtual void ShowPopupMenu(int x, int y) = 0;
};

// What Paint tells the window to do.
struct TPaintResult {
  enum TAction { Skipped, Redrawn, Copy } action = Skipped;
  int sourceX = 0;    // copy the buffer from this x (LeftColumn * CharWidth) ...
  int fillFromY = 0;  // ... and fill from this y to the bottom with the control colour
};

// How the stored lines changed, as the view announces it after the change.
struct TLinesChange {
  enum TKind {
    Appended,  // lines `first` to the end were added at the end
    Replaced,  // the texts of lines `first` to `last` changed, no line added or removed
    Erased,    // line `first` was removed; the lines after it moved up by one
    Inserted,  // a line was inserted at `first`; the lines from there moved down by one
    Reset,     // anything else: every line may be new
  } kind = Reset;
  int first = 0;
  int last = 0;
};

struct TScrollBarState {
  int max = 0;  // the range is 0..max
  int position = 0;
};

class TCorvelView {
 public:
  TCorvelView(TEventLoop& loop, TUiServices& ui, const ITextMeasure& measure, TPaintGuard& guard);
  ~TCorvelView();
  TCorvelView(const TCorvelView&) = delete;
  TCorvelView& operator=(const TCorvelView&) = delete;

  void SetHost(ICorvelViewHost* host) {
    host_ = host;
    invalidated_ = false;
  }
  // The measure of the font the view is shown in (a window showing the view supplies its own);
  // relayouts.
  void SetMeasure(const ITextMeasure& measure);
  const ITextMeasure& Measure() const { return *measure_; }

  // --- the line store
  int AddLine(std::string_view text);
  void AddLines(const std::vector<std::string>& texts);
  void AddColoredLines(const std::vector<std::string>& texts, const std::vector<TColor>& colors);
  void SetLines(const std::vector<std::string>& texts);
  void Clear();
  void GetLines(std::vector<std::string>& out) const;
  void DeleteLine(int index);
  void ExchangeLines(int a, int b);
  bool GetLine(int index, std::string& text) const;
  int IndexOfLine(std::string_view text) const;
  void InsertLine(int index, std::string_view text);
  // An unreadable file throws std::runtime_error and leaves the lines as they were.
  void LoadFromFile(const std::string& path);
  void LoadFromStream(std::istream& in);
  void SetLine(int index, std::string_view text);
  // Lines as stored, each ended by CR LF. A failed write throws std::runtime_error.
  void SaveToFile(const std::string& path) const;
  void SaveToStream(std::ostream& out) const;

  int LineCount() const { return lines_.Count(); }
  const TCorvelLineStore& Lines() const { return lines_; }
  // Raised after every change of the stored lines, before the buffer is redrawn.
  TSignal<const TLinesChange&> OnLinesChange;
  TColor LineColorAt(int index) const { return lines_.At(index).color; }
  const TMotionEntry* MotionAt(int index) const { return lines_.At(index).motion.get(); }
  int Capacity() const { return lines_.Capacity(); }
  void SetCapacity(int capacity) { lines_.SetCapacity(capacity); }

  TColor LineColor() const { return lineColor_; }
  void SetLineColor(TColor c) { lineColor_ = c; }

  // --- layout and scrolling
  void SetGeometry(const TViewGeometry& g);
  const TViewGeometry& Geometry() const { return geometry_; }
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  int VisibleLines() const { return visibleLines_; }
  // Bytes per stored piece: the control's width less kWrapMargin pixels, in cells.
  int WrapWidth() const;
  static constexpr int kWrapMargin = 20;
  int TopLine() const { return topLine_; }
  int BottomLine() const { return bottomLine_; }
  void SetTopLine(int n);
  void SetBottomLine(int n);
  int LeftColumn() const { return leftColumn_; }
  void SetLeftColumn(int n);
  void ScrollToTop();
  void ScrollToEnd();
  void PageUp();
  void PageDown();
  // A scroll-bar message (300 ms acceleration window).
  void VScroll(int code, int thumbPosition = 0);
  void HScroll(int code, int thumbPosition = 0);
  const TScrollBarState& VScrollBar() const { return vBar_; }
  const TScrollBarState& HScrollBar() const { return hBar_; }
  bool VBarShown() const;
  bool HBarShown() const;

  // --- the buffer
  // (MaxChar + 1) * CharWidth, at most the largest int.
  int BufferWidth() const;
  int BufferHeight() const { return visibleLines_ * lineHeight_; }
  const TPaintList& Buffer() const;
  TColor BufferColor() const { return bufferColor_; }
  // Redraws every line and paints (at once, or in the paint cycle as PCanLimit allows).
  void RedrawBuffer();
  void SuspendRedraw() { ++suspended_; }
  void ResumeRedraw();
  TPaintResult Paint();

  // --- window events
  void KeyDown(TViewKey key, TShiftState shift);
  void KeyUp(TViewKey key = TViewKey::Other, TShiftState shift = {});
  void Click();
  void DblClick();
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void FocusIn();
  void FocusOut();
  bool Focused() const { return focused_; }
  // The frame style's answer for a point of the window.
  TFrameHit HitTest(TFrameHit raw) const;
  // The font changed (the measure now uses it).
  void FontChanged();

  // --- selection, caret and links
  TTextPos PointToTextPos(int x, int y, bool characterAware = true) const;
  TTextPos SelStart() const { return selStart_; }
  TTextPos SelEnd() const { return selEnd_; }
  void SetSelStart(TTextPos p);
  void SetSelEnd(TTextPos p);
  // Length of the selected text (CR LF included), -1 when nothing is selected.
  int SelectedText(std::string* text = nullptr) const;
  void CopySelection();
  struct TLink {
    TLinkKind kind = lkNoLink;
    std::string word;
  };
  TLink LinkAt(TTextPos p) const;
  TLink FirstLinkInLine() const;
  bool Dragging() const { return dragging_; }
  bool CaretShown() const { return caretShown_; }
  int CaretX() const { return caretX_; }
  int CaretY() const { return caretY_; }

  // --- painting features
  // Runs of lines marked from outside (a find's matches), drawn over the accents; null: none.
  void SetLineMarks(const ILineMarks* marks);
  const ILineMarks* LineMarks() const { return marks_; }
  // The marks changed: every visible line is drawn again.
  void MarksChanged();
  // Scrolls as little as needed so that bytes [start, start + length) of stored line `line`
  // are shown: the line into the middle of the view when it is outside, the columns into
  // the horizontal range when the horizontal bar is shown.
  void ScrollIntoView(int line, int start, int length);
  void SetAccents(const std::vector<std::string>& accents);
  const std::vector<std::string>& Accents() const { return accents_; }
  void LoadReplaceFont(const std::string& path);
  const TReplaceFontList& ReplaceFonts() const { return replacements_; }
  // For changing the list (RedrawBuffer shows the change).
  TReplaceFontList& ReplaceFonts() {
    ++paintGeneration_;
    return replacements_;
  }

  // --- published properties
  TBvStyles BvStyle() const { return bvStyle_; }
  void SetBvStyle(TBvStyles s);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  bool Caret() const { return caret_; }
  void SetCaret(bool on);
  TColor Color() const { return style_.color; }
  void SetColor(TColor c);
  const TFontSpec& Font() const { return font_; }
  void SetFont(const TFontSpec& font);
  int MaxChar() const { return maxChar_; }
  void SetMaxChar(int n);
  int PCanLimit() const { return pCanLimit_; }
  void SetPCanLimit(int n) { pCanLimit_ = n < 0 ? 0 : n; }
  TScrollBarKind ScrollBar() const { return scrollBar_; }
  void SetScrollBar(TScrollBarKind kind);
  int ScrollSense() const { return scrollSense_; }
  void SetScrollSense(int n) {
    if (n >= 1 && n <= 10) scrollSense_ = n;
  }
  bool Select() const { return select_; }
  void SetSelect(bool on) { select_ = on; }
  TColor AccentColor() const { return style_.accentColor; }
  void SetAccentColor(TColor c) { SetElementColor(style_.accentColor, c); }
  TColor AccentBackColor() const { return style_.accentBackColor; }
  void SetAccentBackColor(TColor c) { SetElementColor(style_.accentBackColor, c); }
  TColor AddressColor() const { return style_.addressColor; }
  void SetAddressColor(TColor c) { SetElementColor(style_.addressColor, c); }
  TColor MailAddressColor() const { return style_.mailAddressColor; }
  void SetMailAddressColor(TColor c) { SetElementColor(style_.mailAddressColor, c); }
  TColor ConvColor() const { return style_.convColor; }
  void SetConvColor(TColor c) { SetElementColor(style_.convColor, c, true); }
  TColor PageColor() const { return style_.pageColor; }
  void SetPageColor(TColor c) { SetElementColor(style_.pageColor, c, true); }
  TColor UserColor() const { return style_.userColor; }
  void SetUserColor(TColor c) { SetElementColor(style_.userColor, c, true); }
  TColor HandleColor() const { return style_.handleColor; }
  void SetHandleColor(TColor c) { SetElementColor(style_.handleColor, c, true); }
  bool IgnoreEffect() const { return style_.ignoreEffect; }
  void SetIgnoreEffect(bool on) { SetEffect(style_.ignoreEffect, on); }
  bool IgnoreAccent() const { return style_.ignoreAccent; }
  void SetIgnoreAccent(bool on) { SetEffect(style_.ignoreAccent, on); }
  bool NormalMode() const { return style_.normalMode; }
  void SetNormalMode(bool on) { SetEffect(style_.normalMode, on); }
  bool HalfScroll() const { return halfScroll_; }
  void SetHalfScroll(bool on) { halfScroll_ = on; }
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool on) { autoScroll_ = on; }
  int VSpace() const { return style_.vSpace; }
  void SetVSpace(int n);
  bool EightyColumns() const { return eightyColumns_; }
  void SetEightyColumns(bool on) { eightyColumns_ = on; }
  bool IgnoreMotion() const { return ignoreMotion_; }
  void SetIgnoreMotion(bool on);
  int MotionInterval() const { return motionInterval_; }
  // Negative throws std::out_of_range.
  void SetMotionInterval(int ms);

  // --- events
  std::function<void()> OnResize;
  std::function<void(TBvStyles&)> OnBvStyleChanging;
  std::function<void()> OnBvStyleChanged;
  std::function<void(int&)> OnViewLineChanging;
  std::function<void()> OnViewLineChanged;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void()> OnEnter;
  std::function<void()> OnExit;
  std::function<void(TViewKey, TShiftState)> OnKeyDown;
  std::function<void(TViewKey, TShiftState)> OnKeyUp;
  std::function<void(TMouseButton, TShiftState, int, int)> OnMouseDown;
  std::function<void(TShiftState, int, int)> OnMouseMove;
  std::function<void(TMouseButton, TShiftState, int, int)> OnMouseUp;

 private:
  int StoreText(std::string_view text, TColor color);
  void StoreWhole(std::string text, TColor color, bool parsed, TMotionEntry* motion);
  void AfterAdd(int added);
  void Announce(TLinesChange::TKind kind, int first, int last = 0);
  void GrowMaxCharTo(int length);
  void Layout();
  void UpdateScrollRanges();
  void RecalcBottom();
  void SetVPosition(int pos);
  void VAction(int code, int thumb, std::uint32_t windowMs);
  void HAction(int code, int thumb, std::uint32_t windowMs);
  bool CaretKey(TViewKey key, TShiftState shift);
  bool DragScrollStep();
  void DragScroll();
  void DoubleClickAction(int x, int y);
  void MoveCaret();
  void RestartMotionTimer();
  void StopMotionTimer();
  void MotionTick();
  void ResetSelection();
  void SetElementColor(TColor& field, TColor value, bool always = false);
  void SetEffect(bool& field, bool value);
  void PaintSelection();
  // The stored lines changed other than by lines added at the end.
  void LinesChanged();
  // Draws the visible lines into the buffer; with `reuse`, lines drawn before whose drawing
  // cannot have changed (only lines were added since) are kept, wherever they now are.
  void DrawBuffer(bool reuse);
  // After received lines: the buffer is redrawn and the window painted in its normal cycle, once
  // however many lines arrive before it paints.
  void RedrawAfterAdd();

  TEventLoop& loop_;
  TUiServices& ui_;
  const ITextMeasure* measure_;
  TPaintGuard& guard_;
  ICorvelViewHost* host_ = nullptr;

  TCorvelLineStore lines_;
  TColor lineColor_ = clBlack;
  TAnalysis classifier_;
  std::vector<std::string> accents_;
  TReplaceFontList replacements_;
  const ILineMarks* marks_ = nullptr;
  TCorvelLinePainter painter_;

  TViewGeometry geometry_;
  TLineStyle style_;
  TFontSpec font_;
  int lineHeight_ = 1;
  int charWidth_ = 1;
  int visibleLines_ = 0;
  int maxChar_ = 255;
  int topLine_ = 0;
  int bottomLine_ = 0;
  int leftColumn_ = 0;
  int hPrev1_ = 0, hPrev2_ = 0;
  int vPrev1_ = 0, vPrev2_ = 0;
  TScrollBarState vBar_, hBar_;
  TScrollAccelerator accel_;

  // The buffer: the background, then the ops of each drawn line (y relative to the line), then
  // the selection highlight; Buffer() joins them.
  TPaintOp background_;
  std::vector<TPaintList> drawnLines_;  // of the lines from drawnTop_ on
  TPaintList highlight_;
  mutable TPaintList joined_;
  mutable bool joinedStale_ = true;
  int drawnTop_ = 0;
  int drawnLineCount_ = 0;  // the line count when the buffer was drawn
  // Bumped by every change of what stored lines draw as, other than lines added at the end.
  std::uint64_t paintGeneration_ = 0;
  std::uint64_t drawnGeneration_ = ~std::uint64_t{0};
  TLineStyle drawnStyle_;
  int drawnLineHeight_ = 1;
  TColor bufferColor_ = clWindow;
  int suspended_ = 0;
  bool invalidated_ = false;  // a paint in the normal cycle was asked for and has not come
  int paintCounter_ = 0;
  int pCanLimit_ = 0;

  TTextPos selStart_, selEnd_;
  bool dragging_ = false;
  bool inDragScroll_ = false;
  int dragX_ = 0, dragY_ = 0;
  int clickCount_ = 1;
  bool focused_ = false;
  bool caretShown_ = false;
  int caretX_ = 0, caretY_ = 0;

  TBvStyles bvStyle_ = bvClientLow;
  std::string caption_;
  bool caret_ = false;
  TScrollBarKind scrollBar_ = TScrollBarKind::None;
  int scrollSense_ = 1;
  bool select_ = true;
  bool halfScroll_ = false;
  bool autoScroll_ = false;
  bool eightyColumns_ = false;
  bool ignoreMotion_ = true;
  int motionInterval_ = 500;
  std::uint64_t motionTimer_ = 0;
  int firstUnparsed_ = 0;
  bool resizing_ = false;
};

}  // namespace corvel
