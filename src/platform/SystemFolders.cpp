#include "platform/SystemFolders.h"

#include <cstdlib>

namespace corvel {

std::string WindowsFolder() {
  if (const char* dir = std::getenv("CORVEL_WINDOWS_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::string(xdg) + "/corvel/Windows";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/corvel/Windows";
}

}  // namespace corvel
