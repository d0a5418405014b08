// corvel's command line: the front end's own options ("--headless", "--utf8", "--sjis",
// "--answers FILE", "--help") and the program's switches ("-trace", "-time", ...), and whether
// there is a display for the windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace corvel {

struct TProgramOptions {
  bool headless = false;
  bool utf8 = false;  // the console in UTF-8 whatever the locale says
  bool sjis = false;  // the console in raw CP932 bytes whatever the locale says
  bool help = false;
  std::string answersPath;
  std::vector<std::string> switches;  // for TCommandLine, as typed
  std::string error;                  // the option that is not one, with what is wrong
};

TProgramOptions ParseProgramOptions(const std::vector<std::string>& args);
std::string UsageText();

// What the environment says of the display the windows would open on.
struct TDisplay {
  bool available = false;
  // On a Wayland desktop with XWayland the windows go through X ("xcb"), where a program may
  // place its windows itself; empty to leave Qt's choice.
  std::string platform;
};
TDisplay FindDisplay(const std::function<const char*(const char*)>& getenv);

}  // namespace corvel
