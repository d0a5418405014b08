// The user's short texts (face marks and stock phrases), kept by the input window from one run
// to the next in the section "FaceMark": "Count", "Text0" onwards, "TopIndex" and "ItemIndex".
#pragma once

#include <string>
#include <vector>

#include "settings/GenRegist.h"

namespace corvel {

struct TFaceMarkList {
  std::vector<std::string> items;
  int topIndex = 0;    // the first item shown
  int itemIndex = -1;  // the selected item, -1 for none

  // Missing or malformed values give an empty list; the two positions are kept inside it.
  void Load(const TRegSettings& settings);
  // Rewrites the section whole.
  void Save(TRegSettings& settings) const;
  // Keeps the two positions inside the list.
  void ClampPositions();
};

}  // namespace corvel
