#include "app/Splash.h"

#include <filesystem>
#include <system_error>

namespace corvel {

std::optional<std::string> TSplash::PictureToShow(const TCommandLine& cmd,
                                                  const TProgramFolder& folder) {
  if (cmd.SwitchPresent("-nosplash")) return std::nullopt;
  const std::string path = folder.File(kPictureFile);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

}  // namespace corvel
