// The groups of the ID records: letters A to Z with a display name and the auto-delete
// property, kept in CorvelGP.dat in the program folder. A to D and E (the recycle bin) always
// exist; E is the auto-delete group unless the user chooses otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/SafeFile.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

namespace corvel {

class TGroupMgr {
 public:
  static constexpr size_t kNameLength = 40;

  // Loads CorvelGP.dat (then OptimizeGroup), or builds the five default groups when it does
  // not exist. Nothing is written here. `disk` takes the file to and from the disk.
  TGroupMgr(const TProgramFolder& folder, TUiServices& ui,
            const TDiskSteps& disk = TDiskSteps::Real());
  // Writes the group file (SaveFile to the path it was loaded from).
  ~TGroupMgr();
  TGroupMgr(const TGroupMgr&) = delete;
  TGroupMgr& operator=(const TGroupMgr&) = delete;

  // False when the letter is not A-Z or is already defined.
  bool AddGroup(char letter, std::string_view name, bool autoDelete);
  // The trimmed name; empty when the letter is not defined.
  std::string GetGroupName(char letter) const;
  // The auto-delete property; false when the letter is not defined.
  bool GetGroupProperty(char letter) const;
  // Refused for A to E and for letters that are not defined.
  bool DeleteGroup(char letter);
  // Rebuilds a defined letter's line from the name and flag; false when not defined.
  bool RenameGroupName(char letter, std::string_view name, bool autoDelete);
  // Replaces the file at `path` atomically; on failure the user is told, the old file stays
  // and the result is false.
  bool SaveFile(const std::string& path);
  int GetAutoDeletedGroupCount() const;
  // True when `group` is not empty and its first character is a defined letter.
  bool GroupExists(std::string_view group) const;
  // Position of the first line of the letter, or -1.
  int IndexOfGroup(char letter) const;
  // "F" + name, or with the property letter and name padded to 41 and "D".
  static std::string MakeGroupLine(char letter, std::string_view name, bool autoDelete);
  // Drops blank lines and lines of no letter (with a message), sorts, and makes E the
  // auto-delete group when there is none (with a message).
  void OptimizeGroup();

  // The group lines in list order, for the group window and the console.
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::string& FilePath() const { return path_; }

 private:
  TUiServices& ui_;
  const TDiskSteps& disk_;
  std::string path_;
  std::vector<std::string> lines_;
};

}  // namespace corvel
