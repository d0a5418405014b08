// Folders of the platform that other programs agree on.
#pragma once

#include <string>

namespace corvel {

// The folder that stands for the Windows folder (where engines keep their .ini files):
// $CORVEL_WINDOWS_DIR, else $XDG_CONFIG_HOME/corvel/Windows, else ~/.config/corvel/Windows.
std::string WindowsFolder();

}  // namespace corvel
