#include "pages/PageHintForm.h"

#include <algorithm>

#include "platform/Codec.h"

namespace corvel {
namespace {
constexpr int kMargin = 2;  // pixels around the text
}

std::vector<std::string> TPageHintForm::Wrap(std::string_view text, int maxWidth,
                                             const ITextMeasure& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size()) {
      std::size_t next = end + (IsLeadByte(text[end]) && end + 1 < text.size() ? 2 : 1);
      if (end > start && measure.TextWidth(text.substr(start, next - start)) > maxWidth) break;
      end = next;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

void TPageHintForm::Show(std::string_view text, int left, int top, int screenWidth,
                         const ITextMeasure& measure) {
  text_ = std::string(text);
  left_ = left;
  top_ = top;
  const int room = std::max(1, screenWidth - left - 2 * kMargin);
  lines_ = Wrap(text, room, measure);
  int widest = 0;
  for (const std::string& line : lines_) widest = std::max(widest, measure.TextWidth(line));
  width_ = widest + 2 * kMargin;
  height_ = static_cast<int>(lines_.size()) * measure.FontLineHeight() + 2 * kMargin;
  visible_ = true;
}

}  // namespace corvel
