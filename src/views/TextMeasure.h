// How wide a Shift-JIS text is in the chat view's font. The widget measures with the real font;
// a fixed-cell measure serves where no window exists.
#pragma once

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

}  // namespace corvel
