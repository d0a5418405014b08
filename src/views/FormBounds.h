// A window's bounds as the settings keep them, and the rule that keeps a window on the screen.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Screens.h"

namespace corvel {

struct TFormBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TFormBounds&) const = default;
};

// The work areas of `screens`; one screen of 1024 by 768 without any.
std::vector<TScreenRect> WorkAreasOf(const IScreens* screens);

// The screen a window is on: the one holding the most of it; for a window on none, the nearest.
// An index into `screens` (0 for none given).
std::size_t ScreenOf(const TFormBounds& b, const std::vector<TScreenRect>& screens);

// On the work area of the screen the window is on: a window entirely left of or above it moves
// to its left or top edge; one whose left or top lies beyond its right or bottom edge moves to
// that edge less the window's size. A window partly on the screen stays where it is.
TFormBounds KeepOnScreen(TFormBounds b, const std::vector<TScreenRect>& screens);

}  // namespace corvel
