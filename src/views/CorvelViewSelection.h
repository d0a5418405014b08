// Text positions and the selection of a chat view: ordering and normalising positions, the
// selected text, the highlight, and the logical text around a stored line for the word rules.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "views/CorvelViewPaint.h"

namespace corvel {

class TCorvelLineStore;
class ITextMeasure;

// (column, line): a 1-based byte column of a stored line; (0, 0) is no position.
struct TTextPos {
  int column = 0;
  int line = 0;
  bool operator==(const TTextPos&) const = default;
};

// The two ends in text order (by line, then column).
std::pair<TTextPos, TTextPos> Ordered(TTextPos a, TTextPos b);

// A position as the selection keeps it: the line clamped to the last, a column past the end of a
// continuing line moved onto the next line, no negative column; (0, 0) with no lines.
TTextPos NormalisePos(const TCorvelLineStore& lines, TTextPos p);

// Length of the text between the two ends, CR LF between logical lines, markers left out; -1
// when the ends are equal or there are no lines.
int SelectedTextOf(const TCorvelLineStore& lines, TTextPos a, TTextPos b, std::string* out);

// The inverted rectangles of the selection over the visible lines top..bottom.
void PaintSelectionHighlight(const TCorvelLineStore& lines, const ITextMeasure& measure, TTextPos a,
                             TTextPos b, int top, int bottom, int lineHeight, TPaintList& out);

// A stored line joined with the previous piece of its logical line (when continued) and the
// next (when it continues), markers left out.
struct TJoinedLine {
  std::string text;
  int line = 0;
  int prevLength = 0;  // bytes taken from line - 1
  int length = 0;      // bytes taken from the line itself
  // The stored position of a byte offset of the text as a start, and as an end (exclusive).
  TTextPos StartAt(int offset) const;
  TTextPos EndAt(int offset) const;
};
TJoinedLine JoinAround(const TCorvelLineStore& lines, int line);

}  // namespace corvel
