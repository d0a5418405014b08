// Accelerated scrolling: while scroll events come quickly and keep one direction, the step grows
// by one every ten events, up to the view's scroll sense.
#pragma once

#include <cstdint>

namespace corvel {

class TScrollAccelerator {
 public:
  explicit TScrollAccelerator(std::uint32_t now) : last_(now) {}

  // Called before each line or page action. `p0`..`p2` are the axis' positions, newest first;
  // `limit` bounds the step.
  void Accelerate(std::uint32_t now, std::uint32_t windowMs, int p0, int p1, int p2, int sense,
                  int limit);
  int Step() const { return step_; }

 private:
  int step_ = 1;
  int count_ = 0;
  std::uint32_t last_;
};

}  // namespace corvel
