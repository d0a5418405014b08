// Help and version: the version box's text, and the program's own help page ("CORVEL.hlp" has
// no viewer on this platform), shipped beside the program as "corvel-help.html".
#pragma once

#include <string>
#include <vector>

namespace corvel {

class TAppHelp {
 public:
  static constexpr const char* kHelpFileName = "corvel-help.html";

  // The folders to look in, in order (beside the program, its installed share folder, ...).
  explicit TAppHelp(std::vector<std::string> folders) : folders_(std::move(folders)) {}

  // The version box's caption and text (Shift-JIS): the program's name and the version that
  // "CORVEL_VERSION" answers.
  static std::string VersionCaption();
  static std::string VersionText();

  // The help page's path, or "" when none of the folders holds it.
  std::string HelpFile() const;
  // The message shown when the help page is missing (Shift-JIS).
  std::string MissingMessage() const;

 private:
  std::vector<std::string> folders_;
};

}  // namespace corvel
