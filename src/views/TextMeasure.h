// How wide a Shift-JIS text is in the chat view's font. The widget measures with the real font;
// a fixed-cell measure serves where no window exists.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvel {

class ITextMeasure {
 public:
  virtual ~ITextMeasure() = default;
  // Pixel width of the CP932 bytes in the control font.
  virtual int TextWidth(std::string_view sjis) const = 0;
  // Font height plus external leading.
  virtual int FontLineHeight() const = 0;
};

// Every byte is one cell wide: a double-byte character takes two cells, as in the system's
// fixed-pitch fonts.
class TFixedCellMeasure : public ITextMeasure {
 public:
  TFixedCellMeasure(int cellWidth, int lineHeight) : cell_(cellWidth), height_(lineHeight) {}
  int TextWidth(std::string_view sjis) const override {
    return static_cast<int>(sjis.size()) * cell_;
  }
  int FontLineHeight() const override { return height_; }

 private:
  int cell_;
  int height_;
};

// Widths of prefixes of one text, asked for at growing lengths. A text of ordinary length is
// measured whole each time (exact in any font); a long one a piece at a time from the last
// length asked for, so that walking along it costs time in proportion to its length. Lengths
// asked for must then lie on character boundaries.
class TPrefixMeter {
 public:
  static constexpr size_t kLongText = 1024;

  TPrefixMeter(const ITextMeasure& measure, std::string_view text)
      : measure_(measure), text_(text), exact_(text.size() <= kLongText) {}

  int Width(size_t length) {
    if (exact_) return measure_.TextWidth(text_.substr(0, length));
    if (length < measured_) measured_ = width_ = 0;  // asked for an earlier place: start again
    width_ += measure_.TextWidth(text_.substr(measured_, length - measured_));
    measured_ = length;
    return static_cast<int>(width_);
  }

 private:
  const ITextMeasure& measure_;
  std::string_view text_;
  bool exact_;
  size_t measured_ = 0;
  long long width_ = 0;
};

}  // namespace corvel
