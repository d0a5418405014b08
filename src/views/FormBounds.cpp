#include "views/FormBounds.h"

#include <algorithm>
#include <cstdint>

namespace corvel {
namespace {

// The overlap of two spans [a, a + an) and [b, b + bn); negative: the gap between them.
std::int64_t Overlap(int a, int an, int b, int bn) {
  return std::int64_t{std::min(a + an, b + bn)} - std::max(a, b);
}

}  // namespace

std::vector<TScreenRect> WorkAreasOf(const IScreens* screens) {
  return screens ? screens->WorkAreas() : TFixedScreens().WorkAreas();
}

std::size_t ScreenOf(const TFormBounds& b, const std::vector<TScreenRect>& screens) {
  size_t best = 0;
  std::int64_t bestArea = 0, bestGap = INT64_MAX;
  for (size_t i = 0; i < screens.size(); ++i) {
    const TScreenRect& s = screens[i];
    const std::int64_t x = Overlap(b.Left, std::max(b.Width, 1), s.Left, s.Width);
    const std::int64_t y = Overlap(b.Top, std::max(b.Height, 1), s.Top, s.Height);
    if (x > 0 && y > 0) {
      if (x * y > bestArea) {
        bestArea = x * y;
        best = i;
      }
      continue;
    }
    if (bestArea > 0) continue;
    const std::int64_t gx = std::max<std::int64_t>(0, -x), gy = std::max<std::int64_t>(0, -y);
    if (gx * gx + gy * gy < bestGap) {
      bestGap = gx * gx + gy * gy;
      best = i;
    }
  }
  return best;
}

TFormBounds KeepOnScreen(TFormBounds b, const std::vector<TScreenRect>& screens) {
  const TScreenRect s = screens.empty() ? TScreenRect{} : screens[ScreenOf(b, screens)];
  if (b.Left + b.Width < s.Left) b.Left = s.Left;
  if (b.Top + b.Height < s.Top) b.Top = s.Top;
  if (b.Left > s.Left + s.Width) b.Left = s.Left + s.Width - b.Width;
  if (b.Top > s.Top + s.Height) b.Top = s.Top + s.Height - b.Height;
  return b;
}

}  // namespace corvel
