// The small borderless window that shows a page's message in full over its cell, wrapped where
// it would pass the right edge of the screen. It closes when the mouse leaves it, on a key press
// and when it loses the focus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views/TextMeasure.h"

namespace corvel {

class TPageHintForm {
 public:
  // Opens at (left, top) in screen pixels with the grid's font.
  void Show(std::string_view text, int left, int top, int screenWidth, const ITextMeasure& measure);
  void Hide() { visible_ = false; }
  void MouseLeave() { Hide(); }
  void KeyPress() { Hide(); }
  void FocusLost() { Hide(); }

  bool Visible() const { return visible_; }
  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Breaks `text` into lines no wider than `maxWidth`, never inside a double-byte character;
  // each line holds at least one character.
  static std::vector<std::string> Wrap(std::string_view text, int maxWidth,
                                       const ITextMeasure& measure);

 private:
  bool visible_ = false;
  std::string text_;
  std::vector<std::string> lines_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace corvel
