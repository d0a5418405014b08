// The screens of the desktop, as the windows need them: the work area of each (the screen less
// the task bars and docks), the primary screen first.
#pragma once

#include <vector>

namespace corvel {

struct TScreenRect {
  int Left = 0, Top = 0, Width = 1024, Height = 768;
  bool operator==(const TScreenRect&) const = default;
};

class IScreens {
 public:
  virtual ~IScreens() = default;
  // Never empty: without a screen to ask, one of 1024 by 768 at the origin.
  virtual std::vector<TScreenRect> WorkAreas() const = 0;
};

// Screens given once: the console program, tests.
class TFixedScreens : public IScreens {
 public:
  TFixedScreens() = default;
  explicit TFixedScreens(std::vector<TScreenRect> areas) : areas_(std::move(areas)) {}
  std::vector<TScreenRect> WorkAreas() const override {
    return areas_.empty() ? std::vector<TScreenRect>{TScreenRect{}} : areas_;
  }

 private:
  std::vector<TScreenRect> areas_;
};

}  // namespace corvel
