// The splash picture shown while the windows are made: "Corvel.bmp" in the program folder,
// unless "-nosplash". A missing picture is not an error.
#pragma once

#include <optional>
#include <string>

#include "app/CheckParam.h"
#include "platform/ProgramFolder.h"

namespace corvel {

class TSplash {
 public:
  static constexpr const char* kPictureFile = "Corvel.bmp";
  static constexpr int kClientWidth = 349;
  static constexpr int kClientHeight = 297;

  // The picture's path when the splash is to be shown.
  static std::optional<std::string> PictureToShow(const TCommandLine& cmd,
                                                  const TProgramFolder& folder);
};

}  // namespace corvel
