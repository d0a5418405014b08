// The input window's settings that the function keys and handle slots follow (section "Etc").
#pragma once

#include "settings/GenRegist.h"

namespace corvel {

struct TFunctionKeySettings {
  bool handleFuncMode = false;       // a handle key sends the call-out at once
  bool autoHandleWho = true;         // "/who" for a handle put into a slot
  bool noViewWho = false;            // the answer to that "/who" is not shown
  bool usePageforRT = true;          // job numbers in RT as in CB
  bool toggleMode = false;           // Ctrl cycles the banks
  int pageFunctionColor = 255;       // page slot with a job number
  int sendFunctionColor = 16711935;  // page slot with an ID only
  int handleFunctionColor = 16711680;
  int stringFunctionColor = 0;

  void Load(const TRegSettings& settings);
  void Save(TRegSettings& settings) const;
};

}  // namespace corvel
