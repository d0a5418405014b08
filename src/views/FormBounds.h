// A window's bounds as the settings keep them, and the rule that keeps a window on the screen.
#pragma once

namespace corvel {

struct TFormBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TFormBounds&) const = default;
};

struct TScreenSize {
  int Width = 1024, Height = 768;
};

// A window entirely left of or above the screen moves to 0; one whose left or top lies beyond
// the screen's width or height moves to the screen size less the window size.
TFormBounds KeepOnScreen(TFormBounds b, TScreenSize screen);

}  // namespace corvel
