// The chat view's geometry, as the window reports it, and the wrapping rule of stored lines.
#pragma once

#include <string_view>

namespace corvel {

struct TViewGeometry {
  int width = 65;  // the control, frame included
  int height = 65;
  int clientWidth = 65;  // the text area
  int clientHeight = 65;
  int hScrollBarHeight = 0;  // when a horizontal bar is shown
  int captionHeight = 0;     // when the caption bar is shown
  bool operator==(const TViewGeometry&) const = default;
};

// Where a text longer than `width` bytes is cut: after the last character that ends at or
// before byte `width`, so a double-byte character is not split (unless it starts the text and
// the width is 1). At least 1.
int WrapCut(std::string_view text, int width);

// client / cell rounded to the nearest integer (0 for a zero cell).
int RoundedCells(int pixels, int cell);

}  // namespace corvel
