#include "views/ScrollAccelerator.h"

#include <algorithm>

namespace corvel {

void TScrollAccelerator::Accelerate(std::uint32_t now, std::uint32_t windowMs, int p0, int p1,
                                    int p2, int sense, int limit) {
  if (now - last_ > windowMs) {
    step_ = 1;
    count_ = 0;
  } else if (step_ >= sense) {
    // at full speed
  } else if ((p0 > p1 && p1 > p2) || (p0 < p1 && p1 < p2)) {
    if (++count_ >= 9) {  // the tenth quick event in one direction moves by the new step
      step_ = std::max(1, std::min(step_ + 1, limit));
      count_ = 0;
    }
  } else {
    step_ = 1;
    count_ = 0;
  }
  last_ = now;
}

}  // namespace corvel
