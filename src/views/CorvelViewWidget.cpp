#include "views/CorvelViewWidget.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QBitmap>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/Codec.h"
#include "platform/QtText.h"

namespace corvel {
namespace {
constexpr int kMaxPixmapSide = 32767;  // the largest side a raster pixmap has
constexpr int kTextMarginLeft = 2;     // pixels between the client edge and the text
constexpr int kTextMarginTop = 1;
constexpr size_t kMaxDrawnBytes = 65536;  // of one text in a proportional font

// Chat text as drawn and measured: control bytes show as blanks, as in a fixed-pitch
// terminal font.
QString DrawnText(std::string_view sjis) {
  std::string text(sjis);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  const std::string utf8 = SjisToUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

TShiftState ShiftOf(Qt::KeyboardModifiers m) {
  return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
          m.testFlag(Qt::AltModifier)};
}

TViewKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Up:
      return TViewKey::Up;
    case Qt::Key_Down:
      return TViewKey::Down;
    case Qt::Key_Left:
      return TViewKey::Left;
    case Qt::Key_Right:
      return TViewKey::Right;
    case Qt::Key_PageUp:
      return TViewKey::PageUp;
    case Qt::Key_PageDown:
      return TViewKey::PageDown;
    case Qt::Key_Home:
      return TViewKey::Home;
    case Qt::Key_End:
      return TViewKey::End;
    default:
      return TViewKey::Other;
  }
}

TMouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return TMouseButton::Right;
  if (b == Qt::MiddleButton) return TMouseButton::Middle;
  return TMouseButton::Left;
}

// The text cursor of the view: a thin I-beam with serifs.
QCursor ViewCursor() {
  QBitmap shape(16, 16), mask(16, 16);
  shape.fill(Qt::color0);
  mask.fill(Qt::color0);
  QPainter s(&shape), m(&mask);
  for (QPainter* p : {&s, &m}) {
    p->setPen(Qt::color1);
    p->drawLine(8, 2, 8, 13);
    p->drawLine(5, 1, 7, 1);
    p->drawLine(9, 1, 11, 1);
    p->drawLine(5, 14, 7, 14);
    p->drawLine(9, 14, 11, 14);
  }
  return QCursor(shape, mask, 8, 8);
}

// The ops of each buffer line (the model draws stored lines one line height apart, and the
// selection highlight after all of them, line by line); empty when the data is not in lines.
std::vector<std::vector<int>> Bands(const TPaintList& ops, int lineHeight, int lines) {
  std::vector<std::vector<int>> bands(lines);
  for (size_t i = 1; i < ops.size(); ++i) {
    const int y = ops[i].y;
    if (y < 0 || y % lineHeight != 0) return {};
    if (y / lineHeight < lines) bands[y / lineHeight].push_back(static_cast<int>(i));
  }
  return bands;
}

std::size_t LineHash(const TPaintList& ops, const std::vector<int>& band, int top) {
  std::size_t h = band.size();
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (int i : band) {
    const TPaintOp& op = ops[i];
    mix(std::hash<std::string>()(op.text));
    mix(static_cast<std::size_t>(op.kind) | static_cast<std::size_t>(op.x) << 8);
    mix(static_cast<std::size_t>(op.y - top) ^ static_cast<std::size_t>(op.color) << 16);
  }
  return h;
}

// Whether two buffer lines draw alike, each relative to its own top.
bool SameLine(const TPaintList& a, const std::vector<int>& la, int topA, const TPaintList& b,
              const std::vector<int>& lb, int topB) {
  if (la.size() != lb.size()) return false;
  for (size_t k = 0; k < la.size(); ++k) {
    const TPaintOp& x = a[la[k]];
    const TPaintOp& y = b[lb[k]];
    if (x.kind != y.kind || x.x != y.x || x.y - topA != y.y - topB || x.width != y.width ||
        x.height != y.height || x.color != y.color || x.underline != y.underline ||
        x.text != y.text || x.fontName != y.fontName)
      return false;
  }
  return true;
}

}  // namespace

// A scroll bar that repaints only when what it shows changes: the slider's place and length, or
// an end reached. A view that follows its end changes the range with every line added.
class TViewScrollBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

  void SetState(int maximum, int pageStep, int value) {
    batching_ = true;
    setRange(0, maximum);
    setPageStep(pageStep);
    setValue(value);
    batching_ = false;
    if (!(Look() == painted_)) update();
  }

 protected:
  void sliderChange(SliderChange change) override {
    if (!batching_ || change == SliderOrientationChange) QScrollBar::sliderChange(change);
  }
  void paintEvent(QPaintEvent* event) override {
    painted_ = Look();
    QScrollBar::paintEvent(event);
  }

 private:
  struct TLook {
    QRect slider;
    bool atMinimum = false, atMaximum = false;
    bool operator==(const TLook&) const = default;
  };
  TLook Look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
  }
  bool batching_ = false;
  TLook painted_;
};

void TQtTextMeasure::SetFont(const QFont& font) {
  font_ = font;
  const QFontMetricsF m(font_);
  lineHeight_ = std::max(1, static_cast<int>(std::ceil(m.height() + m.leading())));
  halfWidth_ = m.horizontalAdvance(QLatin1Char('A'));
  // A fixed-pitch font whose full-width glyphs are two cells wide (the system's own fonts)
  // measures by counting bytes, as the terminal fonts of the system do. Probed: narrow and wide
  // letters, a half-width kana, kana and kanji, a symbol.
  const double probe = m.horizontalAdvance(
      QString::fromUtf8("iW.\xEF\xBD\xB1\xE3\x81\x82\xE6\xBC\xA2\xE2\x91\xA0"));  // iW.ｱあ漢①
  cells_ = halfWidth_ > 0 && std::abs(probe - 10 * halfWidth_) < 0.01 &&
           std::abs(m.horizontalAdvance(QLatin1Char('i')) - halfWidth_) < 0.01;
}

int TQtTextMeasure::TextWidth(std::string_view sjis) const {
  if (cells_) return static_cast<int>(std::lround(static_cast<double>(sjis.size()) * halfWidth_));
  // A lone lead byte at the end (half a character, as a column cuts it) is one cell.
  double extra = 0;
  size_t n = 0;
  size_t complete = 0;
  while (n < sjis.size()) {
    const size_t step = IsLeadByte(sjis[n]) ? 2 : 1;
    if (n + step > sjis.size()) {
      extra = halfWidth_;
      break;
    }
    n += step;
    complete = n;
  }
  const QFontMetricsF m(font_);
  return static_cast<int>(
      std::lround(m.horizontalAdvance(DrawnText(sjis.substr(0, complete))) + extra));
}

QFont QtFontOf(const TFontSpec& spec) {
  static const std::string kGothic =
      "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック
  static const std::string kPGothic =
      "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ Ｐゴシック
  QString family;
  if (spec.name == kGothic)
    family = QStringLiteral("IPAGothic");
  else if (spec.name == kPGothic)
    family = QStringLiteral("IPAPGothic");
  else
    family = QtText(spec.name);
  QFont font(family);
  // A face that is not installed falls back to the IPA face of its pitch: the face comes first
  // in the font's families, so an installed one is used as it is. (Asking the font database
  // whether the face exists costs a fontconfig substitution on every call.)
  const QString fallback = spec.pitch == 2 || family == QStringLiteral("IPAGothic")
                               ? QStringLiteral("IPAGothic")
                               : QStringLiteral("IPAPGothic");
  if (family != fallback) font.setFamilies({family, fallback});
  int pixels = spec.height < 0 ? -spec.height : spec.height;
  if (pixels == 0) pixels = std::max(1, spec.size * 96 / 72);
  if (pixels % 2) ++pixels;  // even sizes keep full-width glyphs exactly two cells wide
  font.setPixelSize(pixels);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  if (spec.pitch == 2) font.setFixedPitch(true);
  return font;
}

QColor QtColorOf(TColor color, const QPalette& palette) {
  if (!IsSystemColor(color)) return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  switch (SystemColorIndex(color)) {
    case 5:
      return palette.color(QPalette::Base);
    case 8:
      return palette.color(QPalette::Text);
    case 13:
      return palette.color(QPalette::Highlight);
    case 14:
      return palette.color(QPalette::HighlightedText);
    case 15:
      return palette.color(QPalette::Button);
    case 18:
      return palette.color(QPalette::ButtonText);
    default:
      return palette.color(QPalette::Window);
  }
}

CorvelViewWidget::CorvelViewWidget(TEventLoop& loop, TUiServices& ui, TPaintGuard& guard,
                                   QWidget* parent)
    : CorvelViewWidget(guard, parent) {
  measure_.SetFont(QtFontOf(TFontSpec{}));  // the view measures with it from its start
  owned_ = std::make_unique<TCorvelView>(loop, ui, measure_, guard);
  Attach(*owned_);
}

CorvelViewWidget::CorvelViewWidget(TCorvelView& view, TPaintGuard& guard, QWidget* parent)
    : CorvelViewWidget(guard, parent) {
  previousMeasure_ = &view.Measure();
  Attach(view);
}

CorvelViewWidget::CorvelViewWidget(TPaintGuard& guard, QWidget* parent)
    : QWidget(parent),
      guard_(guard),
      vbar_(new TViewScrollBar(Qt::Vertical, this)),
      hbar_(new TViewScrollBar(Qt::Horizontal, this)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setMouseTracking(true);
  setCursor(ViewCursor());
  vbar_->hide();
  hbar_->hide();
  for (TViewScrollBar* bar : {vbar_, hbar_}) {
    bar->setCursor(Qt::ArrowCursor);
    // Opaque: a bar that changes repaints itself only, not the text under it.
    bar->setAutoFillBackground(true);
  }
  connect(vbar_, &QScrollBar::actionTriggered, this, &CorvelViewWidget::OnVAction);
  connect(hbar_, &QScrollBar::actionTriggered, this, &CorvelViewWidget::OnHAction);
  connect(&blink_, &QTimer::timeout, this, &CorvelViewWidget::BlinkCaret);
  resize(65, 65);
}

void CorvelViewWidget::Attach(TCorvelView& view) {
  view_ = &view;
  measure_.SetFont(QtFontOf(view.Font()));
  view.SetMeasure(measure_);
  view.SetHost(this);
  setWindowTitle(QtText(view.Caption()));
  Relayout();
  view.RedrawBuffer();
}

CorvelViewWidget::~CorvelViewWidget() {
  view_->SetHost(nullptr);
  if (previousMeasure_) view_->SetMeasure(*previousMeasure_);
}

// ---------------------------------------------------------------- layout

int CorvelViewWidget::FrameWidth() const {
  const TBvStyles s = view_->BvStyle();
  int w = 0;
  if (s & bvClientLow) w += 2;
  if (s & bvDblFrame) w += 3;
  if (s & (bvVResize | bvHResize)) w += 3;
  return w;
}

void CorvelViewWidget::Relayout() {
  if (relayouting_) return;
  relayouting_ = true;
  const int f = FrameWidth();
  QRect inner = rect().adjusted(f, f, -f, -f);
  const bool captionOn = view_->BvStyle() & bvCaption;
  const int captionHeight = captionOn ? QFontMetrics(QApplication::font()).height() + 4 : 0;
  caption_ = QRect(inner.left(), inner.top(), inner.width(), captionHeight);
  inner.setTop(inner.top() + captionHeight);
  const bool v = view_->VBarShown(), h = view_->HBarShown();
  const int vw = v ? vbar_->sizeHint().width() : 0;
  const int hh = h ? hbar_->sizeHint().height() : 0;
  vbar_->setVisible(v);
  hbar_->setVisible(h);
  if (v)
    vbar_->setGeometry(inner.right() - vw + 1, inner.top(), vw, std::max(0, inner.height() - hh));
  if (h)
    hbar_->setGeometry(inner.left(), inner.bottom() - hh + 1, std::max(0, inner.width() - vw), hh);
  textArea_ = QRect(inner.left(), inner.top(), std::max(0, inner.width() - vw),
                    std::max(0, inner.height() - hh));
  // A small margin keeps the text off the edge.
  const int left = std::min(kTextMarginLeft, textArea_.width());
  const int top = std::min(kTextMarginTop, textArea_.height());
  client_ = QRect(textArea_.left() + left, textArea_.top() + top, textArea_.width() - left,
                  textArea_.height() - top);
  TViewGeometry g;
  g.width = width();
  g.height = height();
  g.clientWidth = client_.width();
  g.clientHeight = client_.height();
  g.hScrollBarHeight = hbar_->sizeHint().height();
  g.captionHeight = captionHeight;
  relayouting_ = false;
  if (!(g == view_->Geometry())) view_->SetGeometry(g);
  update();
}

void CorvelViewWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void CorvelViewWidget::FrameChanged() {
  Relayout();
  setWindowTitle(QtText(view_->Caption()));
}

void CorvelViewWidget::FontChanged() {
  TFontSpec spec = view_->Font();
  measure_.SetFont(QtFontOf(spec));
}

// ---------------------------------------------------------------- buffer and painting

void CorvelViewWidget::BufferRedrawn() {
  renderPending_ = true;
}

void CorvelViewWidget::RenderPending() {
  if (!renderPending_) return;
  renderPending_ = false;
  SyncScrollBars();
  // The buffer reaches as far right as the window shows it, in steps, so that scrolling right a
  // little keeps what was drawn.
  constexpr qint64 kWidthStep = 256;
  const qint64 shown = qint64{view_->LeftColumn()} * view_->CharWidth() + client_.width();
  const qint64 reach = (shown + kWidthStep - 1) / kWidthStep * kWidthStep;
  const int w = static_cast<int>(std::min<qint64>({view_->BufferWidth(), kMaxPixmapSide, reach}));
  const int h = std::min(view_->BufferHeight(), kMaxPixmapSide);
  if (w <= 0 || h <= 0) {
    buffer_ = QPixmap();
    drawn_.clear();
    return;
  }
  RenderBuffer(w, h);
}

void CorvelViewWidget::RenderBuffer(int w, int h) {
  const TPaintList& ops = view_->Buffer();
  const int lh = std::max(1, view_->LineHeight());
  const int lines = (h + lh - 1) / lh;
  const QPalette& pal = palette();
  const bool shaped = !ops.empty() && ops[0].kind == TPaintOp::Fill && ops[0].x == 0 &&
                      ops[0].y == 0 && ops[0].width >= w && ops[0].height >= h;
  std::vector<std::vector<int>> bands, old;
  if (shaped) bands = Bands(ops, lh, lines);
  // Lines drawn before stay only while they would be drawn alike: same background, font and
  // palette, and no line reaching into the next.
  bool reuse = !bands.empty() && buffer_.size() == QSize(w, h) && view_->VSpace() >= 0 &&
               !drawn_.empty() && drawn_[0].color == ops[0].color &&
               drawnFont_ == measure_.Font() && drawnPalette_ == pal.cacheKey();
  if (reuse) old = Bands(drawn_, lh, lines);
  reuse = reuse && !old.empty();

  // The buffer line b now shows what old line b + shift showed: the lines on screen moved by
  // whole lines. The shift that keeps the most lines wins; those are moved in one scroll of the
  // pixels and only the other lines are drawn.
  int shift = 0;
  std::vector<bool> keep(lines, false);
  if (reuse) {
    std::unordered_multimap<std::size_t, int> oldByHash;
    for (int b = 0; b < lines; ++b) oldByHash.emplace(LineHash(drawn_, old[b], b * lh), b);
    std::vector<int> votes(2 * lines - 1, 0);  // by shift + lines - 1
    for (int b = 0; b < lines; ++b) {
      const auto [first, last] = oldByHash.equal_range(LineHash(ops, bands[b], b * lh));
      for (auto it = first; it != last; ++it)
        if (SameLine(ops, bands[b], b * lh, drawn_, old[it->second], it->second * lh))
          ++votes[it->second - b + lines - 1];
    }
    int best = lines - 1;  // no shift, unless another keeps more lines
    for (int k = 0; k < static_cast<int>(votes.size()); ++k)
      if (votes[k] > votes[best] ||
          (votes[k] == votes[best] && std::abs(k - lines + 1) < std::abs(best - lines + 1)))
        best = k;
    shift = best - (lines - 1);
    for (int b = 0; b < lines; ++b) {
      const int o = b + shift;
      keep[b] = votes[best] > 0 && o >= 0 && o < lines &&
                SameLine(ops, bands[b], b * lh, drawn_, old[o], o * lh);
    }
  }
  if (buffer_.size() != QSize(w, h)) buffer_ = QPixmap(w, h);
  if (shift != 0 && std::find(keep.begin(), keep.end(), true) != keep.end())
    buffer_.scroll(0, -shift * lh, buffer_.rect());

  QPainter p(&buffer_);
  if (bands.empty()) {  // not in lines: every op in order over the whole buffer
    p.fillRect(0, 0, w, h, QtColorOf(view_->Color(), pal));
    std::vector<int> all(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) all[i] = static_cast<int>(i);
    DrawLine(p, ops, all, QRect(0, 0, w, h));
  } else {
    const QColor back = QtColorOf(ops[0].color, pal);
    for (int b = 0; b < lines; ++b) {
      if (keep[b]) continue;
      const QRect rect(0, b * lh, w, lh);
      p.setClipRect(rect);
      p.fillRect(rect, back);
      DrawLine(p, ops, bands[b], rect);
      p.setClipping(false);
    }
  }
  p.end();
  drawn_ = ops;
  drawnFont_ = measure_.Font();
  drawnPalette_ = pal.cacheKey();
}

void CorvelViewWidget::DrawLine(QPainter& p, const TPaintList& ops, const std::vector<int>& band,
                                QRect rect) {
  const QPalette& pal = palette();
  const QFont& base = measure_.Font();
  const qreal ascent = QFontMetricsF(base).ascent();
  // A text drawn over an earlier one replaces it there: clipping the earlier one out keeps the
  // glyph edges from mixing the two colours. Nothing right of the buffer is drawn.
  const size_t cap = measure_.CountsCells() ? std::string::npos : kMaxDrawnBytes;
  std::vector<const TPaintOp*> shown;
  for (int i : band)
    if (ops[i].x <= rect.right()) shown.push_back(&ops[i]);
  std::vector<QRect> over(shown.size());
  for (size_t k = 1; k < shown.size(); ++k) {
    const TPaintOp& op = *shown[k];
    if (op.kind == TPaintOp::Text)
      over[k] = QRect(op.x, op.y,
                      std::min(measure_.TextWidth(std::string_view(op.text).substr(0, cap)),
                               rect.right() + 1 - op.x),
                      view_->LineHeight());
  }
  for (size_t k = 0; k < shown.size(); ++k) {
    const TPaintOp& op = *shown[k];
    switch (op.kind) {
      case TPaintOp::Fill:
        p.fillRect(QRect(op.x, op.y, op.width, op.height), QtColorOf(op.color, pal));
        break;
      case TPaintOp::Text: {
        QFont font = base;
        if (!op.fontName.empty()) font.setFamily(QtText(op.fontName));
        font.setUnderline(op.underline);
        p.setFont(font);
        p.setPen(QtColorOf(op.color, pal));
        QRegion covered;
        for (size_t j = k + 1; j < shown.size(); ++j)
          if (!over[j].isEmpty() && over[j].right() >= op.x) covered += over[j];
        if (!covered.isEmpty()) p.setClipRegion(QRegion(rect).subtracted(covered));
        // What lies beyond the buffer is not drawn (a line may be very long).
        const double cell = std::max(1.0, measure_.HalfWidth());
        const size_t visible =
            measure_.CountsCells()
                ? static_cast<size_t>(std::max(0.0, (rect.width() - op.x) / cell)) + 2
                : kMaxDrawnBytes;
        p.drawText(QPointF(op.x, op.y + ascent),
                   DrawnText(std::string_view(op.text).substr(0, visible)));
        if (!covered.isEmpty()) p.setClipRect(rect);
        break;
      }
      case TPaintOp::Invert:
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(QRect(op.x, op.y, op.width, op.height), Qt::black);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
  }
}

void CorvelViewWidget::Invalidate() {
  update(textArea_);
}

void CorvelViewWidget::PaintNow() {
  if (guard_.Depth() > 0 || !isVisible())
    update(client_);
  else
    repaint(client_);
}

void CorvelViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const TBvStyles s = view_->BvStyle();
  // The frame and the caption are the window's own: a raised edge for the sizing and dialog
  // frames, a sunken one around the client.
  const int f = FrameWidth();
  if (f > 0) {
    // The text area is painted below, whole.
    for (const QRect& r : QRegion(rect()).subtracted(textArea_))
      p.fillRect(r, pal.color(QPalette::Button));
    if (s & (bvDblFrame | bvVResize | bvHResize)) qDrawWinPanel(&p, rect(), pal, false);
    if (s & bvClientLow) {
      const int edge = f - 2;
      qDrawWinPanel(&p, rect().adjusted(edge, edge, -edge, -edge), pal, true);
    }
  }
  if (s & bvCaption) {
    p.fillRect(caption_, pal.color(QPalette::Highlight));
    p.setPen(pal.color(QPalette::HighlightedText));
    p.drawText(caption_.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QtText(view_->Caption()));
  }
  const TPaintResult r = view_->Paint();
  if (r.action == TPaintResult::Skipped)  // another view is painting: paint again afterwards
    QMetaObject::invokeMethod(
        this, [this] { update(textArea_); }, Qt::QueuedConnection);
  if (r.action != TPaintResult::Copy) return;  // the screen follows on the next paint
  RenderPending();
  const QColor back = QtColorOf(view_->Color(), pal);
  p.fillRect(QRect(textArea_.topLeft(), QPoint(client_.left() - 1, textArea_.bottom())), back);
  p.fillRect(QRect(textArea_.topLeft(), QPoint(textArea_.right(), client_.top() - 1)), back);
  p.setClipRect(client_);
  if (!buffer_.isNull()) p.drawPixmap(client_.topLeft() - QPoint(r.sourceX, 0), buffer_);
  const int bufferRight = client_.left() - r.sourceX + buffer_.width();
  if (bufferRight < client_.right() + 1)
    p.fillRect(QRect(bufferRight, client_.top(), client_.right() + 1 - bufferRight,
                     std::min(r.fillFromY, client_.height())),
               back);
  if (r.fillFromY < client_.height())
    p.fillRect(QRect(client_.left(), client_.top() + r.fillFromY, client_.width(),
                     client_.height() - r.fillFromY),
               back);
  caretShown_ = CaretRect();
  if (!caretShown_.isEmpty() && caretPhase_)
    p.fillRect(caretShown_, QtColorOf(view_->Font().color, pal));
}

QRect CorvelViewWidget::CaretRect() const {
  if (!view_->CaretShown() || !hasFocus()) return {};
  const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
  return QRect(client_.left() + view_->CaretX(), client_.top() + view_->CaretY(), width,
               view_->LineHeight()) &
         client_;
}

void CorvelViewWidget::CaretChanged() {
  const QRect now = CaretRect();
  if (now == caretShown_) return;
  update(caretShown_ | now);
  caretShown_ = now;
  // The caret blinks at the system's rate, shown at once where it moved.
  caretPhase_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (now.isEmpty() || flash <= 0) {
    blink_.stop();
  } else {
    blink_.start(flash / 2);
  }
}

void CorvelViewWidget::BlinkCaret() {
  caretPhase_ = !caretPhase_;
  update(caretShown_);
}

// ---------------------------------------------------------------- scroll bars

void CorvelViewWidget::ScrollBarsChanged() {
  if (barsDirty_) return;
  barsDirty_ = true;
  QMetaObject::invokeMethod(this, &CorvelViewWidget::SyncScrollBars, Qt::QueuedConnection);
}

void CorvelViewWidget::SyncScrollBars() {
  if (!barsDirty_) return;
  barsDirty_ = false;
  const QSignalBlocker bv(vbar_), bh(hbar_);
  vbar_->SetState(view_->VScrollBar().max, std::max(1, view_->VisibleLines()),
                  view_->VScrollBar().position);
  hbar_->SetState(view_->HScrollBar().max,
                  std::max(1, client_.width() / std::max(1, view_->CharWidth())),
                  view_->HScrollBar().position);
}

static int ScrollCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return scLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
      return scLineDown;
    case QAbstractSlider::SliderPageStepSub:
      return scPageUp;
    case QAbstractSlider::SliderPageStepAdd:
      return scPageDown;
    case QAbstractSlider::SliderMove:
      return scThumbTrack;
    case QAbstractSlider::SliderToMinimum:
      return scTop;
    case QAbstractSlider::SliderToMaximum:
      return scBottom;
    default:
      return scEndScroll;
  }
}

void CorvelViewWidget::OnVAction(int action) {
  SyncScrollBars();
  view_->VScroll(ScrollCodeOf(action), vbar_->sliderPosition());
  vbar_->setSliderPosition(view_->VScrollBar().position);
}

void CorvelViewWidget::OnHAction(int action) {
  SyncScrollBars();
  view_->HScroll(ScrollCodeOf(action), hbar_->sliderPosition());
  hbar_->setSliderPosition(view_->HScrollBar().position);
}

// ---------------------------------------------------------------- frame hits

TFrameHit CorvelViewWidget::RawHit(QPoint p) const {
  const int f = FrameWidth();
  const bool left = p.x() < f, right = p.x() >= width() - f;
  const bool top = p.y() < f, bottom = p.y() >= height() - f;
  if (f > 0 && (view_->BvStyle() & (bvVResize | bvHResize))) {
    if (top && left) return TFrameHit::TopLeft;
    if (top && right) return TFrameHit::TopRight;
    if (bottom && left) return TFrameHit::BottomLeft;
    if (bottom && right) return TFrameHit::BottomRight;
    if (top) return TFrameHit::Top;
    if (bottom) return TFrameHit::Bottom;
    if (left) return TFrameHit::Left;
    if (right) return TFrameHit::Right;
  }
  if (caption_.contains(p)) return TFrameHit::Caption;
  if (textArea_.contains(p)) return TFrameHit::Client;
  return TFrameHit::Nowhere;
}

static Qt::CursorShape CursorOf(TFrameHit hit) {
  switch (hit) {
    case TFrameHit::Left:
    case TFrameHit::Right:
      return Qt::SizeHorCursor;
    case TFrameHit::Top:
    case TFrameHit::Bottom:
      return Qt::SizeVerCursor;
    case TFrameHit::TopLeft:
    case TFrameHit::BottomRight:
      return Qt::SizeFDiagCursor;
    case TFrameHit::TopRight:
    case TFrameHit::BottomLeft:
      return Qt::SizeBDiagCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// ---------------------------------------------------------------- mouse and keys

void CorvelViewWidget::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  TFrameHit hit = view_->HitTest(RawHit(pos));
  const bool ctrlMove = hit == TFrameHit::Client && (view_->BvStyle() & bvMove) &&
                        !(view_->BvStyle() & bvCaption) &&
                        e->modifiers().testFlag(Qt::ControlModifier);
  if (ctrlMove) hit = TFrameHit::Caption;
  if (hit != TFrameHit::Client && hit != TFrameHit::Nowhere && e->button() == Qt::LeftButton &&
      parentWidget()) {
    frameDrag_ = hit;
    dragStart_ = e->globalPosition().toPoint();
    startGeometry_ = geometry();
    return;
  }
  if (hit != TFrameHit::Client) return;
  const QPoint c = ClientPoint(pos);
  view_->MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), c.x(), c.y());
  if (e->button() == Qt::LeftButton) setFocus(Qt::MouseFocusReason);
}

void CorvelViewWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (frameDrag_ != TFrameHit::Nowhere) {
    const QPoint d = e->globalPosition().toPoint() - dragStart_;
    QRect g = startGeometry_;
    switch (frameDrag_) {
      case TFrameHit::Caption:
        g.translate(d);
        break;
      case TFrameHit::Left:
        g.setLeft(g.left() + d.x());
        break;
      case TFrameHit::Right:
        g.setRight(g.right() + d.x());
        break;
      case TFrameHit::Top:
        g.setTop(g.top() + d.y());
        break;
      case TFrameHit::Bottom:
        g.setBottom(g.bottom() + d.y());
        break;
      case TFrameHit::TopLeft:
        g.setTopLeft(g.topLeft() + d);
        break;
      case TFrameHit::TopRight:
        g.setTopRight(g.topRight() + d);
        break;
      case TFrameHit::BottomLeft:
        g.setBottomLeft(g.bottomLeft() + d);
        break;
      case TFrameHit::BottomRight:
        g.setBottomRight(g.bottomRight() + d);
        break;
      default:
        break;
    }
    if (g.width() >= minimumWidth() && g.height() >= minimumHeight()) setGeometry(g);
    return;
  }
  const TFrameHit hit = view_->HitTest(RawHit(pos));
  if (hit == TFrameHit::Client || view_->Dragging())
    setCursor(ViewCursor());
  else
    setCursor(CursorOf(hit));
  const QPoint c = ClientPoint(pos);
  view_->MouseMove(ShiftOf(e->modifiers()), c.x(), c.y());
}

void CorvelViewWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (frameDrag_ != TFrameHit::Nowhere) {
    frameDrag_ = TFrameHit::Nowhere;
    return;
  }
  const QPoint c = ClientPoint(e->position().toPoint());
  view_->MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), c.x(), c.y());
  if (e->button() == Qt::LeftButton && textArea_.contains(e->position().toPoint())) view_->Click();
}

void CorvelViewWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (!textArea_.contains(pos)) return;
  const QPoint c = ClientPoint(pos);
  if (e->button() == Qt::LeftButton) view_->DblClick();
  view_->MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), c.x(), c.y());
}

void CorvelViewWidget::changeEvent(QEvent* e) {
  // System colours come from the palette.
  if (e->type() == QEvent::PaletteChange) view_->RedrawBuffer();
  QWidget::changeEvent(e);
}

void CorvelViewWidget::wheelEvent(QWheelEvent* e) {
  // A notch scrolls three lines, as line actions of the vertical bar.
  const int notches = e->angleDelta().y() / 120;
  if (notches == 0 || !view_->VBarShown()) {
    e->ignore();
    return;
  }
  for (int i = 0; i < 3 * std::abs(notches); ++i)
    view_->VScroll(notches > 0 ? scLineUp : scLineDown);
  e->accept();
}

void CorvelViewWidget::keyPressEvent(QKeyEvent* e) {
  const TViewKey key = KeyOf(e->key());
  if (key == TViewKey::Other) {
    QWidget::keyPressEvent(e);
    return;
  }
  view_->KeyDown(key, ShiftOf(e->modifiers()));
}

void CorvelViewWidget::keyReleaseEvent(QKeyEvent* e) {
  view_->KeyUp(KeyOf(e->key()), ShiftOf(e->modifiers()));
  QWidget::keyReleaseEvent(e);
}

void CorvelViewWidget::focusInEvent(QFocusEvent* e) {
  view_->FocusIn();
  QWidget::focusInEvent(e);
}

void CorvelViewWidget::focusOutEvent(QFocusEvent* e) {
  view_->FocusOut();
  QWidget::focusOutEvent(e);
}

void CorvelViewWidget::ShowPopupMenu(int x, int y) {
  const QPoint global = mapToGlobal(client_.topLeft() + QPoint(x, y));
  emit PopupRequested(global);
  if (popup_) popup_->popup(global);
}

}  // namespace corvel
