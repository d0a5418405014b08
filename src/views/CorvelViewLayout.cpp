#include "views/CorvelViewLayout.h"

#include "platform/Codec.h"

namespace corvel {

int WrapCut(std::string_view text, int width) {
  int cut = width;
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i < n) {
    const int end = i + (IsLeadByte(text[i]) ? 2 : 1);
    if (end > width) break;
    cut = end;
    i = end;
  }
  return cut < 1 ? 1 : cut;
}

int RoundedCells(int pixels, int cell) {
  if (cell <= 0) return 0;
  return (2 * pixels + cell) / (2 * cell);
}

}  // namespace corvel
