#include "app/ProgramOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace corvel {

namespace {

std::string Lower(std::string_view text) {
  std::string s(text);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool IsSwitch(std::string_view arg) {
  static constexpr std::array<std::string_view, 6> kSwitches = {"-trace",    "-time",  "-nocheck",
                                                                "-nosplash", "-clear", "-trace="};
  const std::string lower = Lower(arg);
  for (std::string_view s : kSwitches)
    if (lower == s || (s.back() == '=' && lower.rfind(s, 0) == 0)) return true;
  return false;
}

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

TProgramOptions ParseProgramOptions(const std::vector<std::string>& args) {
  TProgramOptions o;
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless")
      o.headless = true;
    else if (a == "--utf8")
      o.utf8 = true;
    else if (a == "--sjis")
      o.sjis = true;
    else if (a == "--answers") {
      if (i + 1 < args.size())
        o.answersPath = args[++i];
      else
        o.error = "option --answers needs a file";
    } else if (a.rfind("--answers=", 0) == 0)
      o.answersPath = a.substr(10);
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (IsSwitch(a))
      o.switches.push_back(a);
    else
      o.error = "unknown option " + a;
  }
  if (o.error.empty() && o.utf8 && o.sjis) o.error = "options --utf8 and --sjis exclude each other";
  return o;
}

std::string UsageText() {
  return "usage: corvel [-trace[=LETTERS]] [-time] [-nocheck] [-nosplash] [-clear]\n"
         "       corvel --headless [--utf8 | --sjis] [--answers FILE] [the same switches]\n"
         "\n"
         "Without --headless corvel opens its windows (a display is needed). With --headless it\n"
         "runs in this terminal: lines typed are entered in the input window, lines beginning\n"
         "with \":\" are console commands (:help lists them), and what the windows would show is\n"
         "printed as tagged lines. The console's text follows the locale's character set (UTF-8\n"
         "unless it is Shift-JIS).\n"
         "\n"
         "  -trace[=LETTERS]  write the trace file (categories MPUTI, or LETTERS)\n"
         "  -time             time the traced operations\n"
         "  -nocheck          do not refuse to start beside another running copy\n"
         "  -nosplash         do not show the splash picture\n"
         "  -clear            offer to clear every stored setting\n"
         "  --headless        run in this terminal instead of opening windows\n"
         "  --utf8            console text in UTF-8, whatever the locale\n"
         "  --sjis            console text as raw Shift-JIS (CP932) bytes, whatever the locale\n"
         "  --answers FILE    answer the console's message boxes and prompts from FILE,\n"
         "                    one line each (OK, Cancel, Yes, No or a prompt's text)\n"
         "  --help, -h        print this text\n"
         "\n"
         "Files: the data files (Corvel.dat, CorvelGP.dat, Profile/, Memo/, rate.txt, Trace/,\n"
         "Error.log, the daily logs, engines/ ...) are in the program folder, $CORVEL_HOME or\n"
         "$XDG_DATA_HOME/corvel (~/.local/share/corvel); the settings are in $CORVEL_REGISTRY or\n"
         "$XDG_CONFIG_HOME/corvel/registry.reg.\n"
         "\n"
         "Environment:\n"
         "  CORVEL_HOME         the program folder\n"
         "  CORVEL_REGISTRY     the settings file\n"
         "  CORVEL_WINDOWS_DIR  the engines' settings folder ($XDG_CONFIG_HOME/corvel/Windows)\n"
         "  CORVEL_RUNTIME_DIR  the private endpoints and the lock ($XDG_RUNTIME_DIR/corvel)\n"
         "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM  the desktop the windows open on\n"
         "  DBUS_SESSION_BUS_ADDRESS  the session bus of the desktop's notifications\n"
         "\n"
         "The manual page corvel(1) tells more.\n";
}

TDisplay FindDisplay(const std::function<const char*(const char*)>& getenv) {
  TDisplay d;
  const bool qpa = Set(getenv("QT_QPA_PLATFORM"));
  const bool x = Set(getenv("DISPLAY"));
  const bool wayland = Set(getenv("WAYLAND_DISPLAY"));
  d.available = qpa || x || wayland;
  if (!qpa && wayland && x) d.platform = "xcb";
  return d;
}

}  // namespace corvel
