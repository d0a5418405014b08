// The screens as Qt knows them at the moment of asking: each screen's available geometry, the
// primary screen first.
#pragma once

#include "platform/Screens.h"

namespace corvel {

class QtScreens : public IScreens {
 public:
  std::vector<TScreenRect> WorkAreas() const override;
};

}  // namespace corvel
