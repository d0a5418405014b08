// The two side files of an ID record: the profile (Profile/<ID>.txt) and the detailed memo
// (Memo/<ID>.txt), plain CP932 lines. Only a user ID names a file, and only inside its folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UiServices.h"

namespace corvel {

enum class TSideKind { Profile, Memo };

class TSideFiles {
 public:
  TSideFiles(std::string programFolder, TUiServices& ui);

  // The file name of an ID: the ID as given without the blanks and control characters around
  // it, as UTF-8, + ".txt"; nothing when the ID is not a user ID.
  static std::optional<std::string> FileName(std::string_view id);
  std::string Folder(TSideKind kind) const;
  std::optional<std::string> PathOf(TSideKind kind, std::string_view id) const;

  // Replaces the ID's file with `lines`; tells the user when the folder cannot be made. False
  // when nothing was written.
  bool Save(TSideKind kind, std::string_view id, const std::vector<std::string>& lines);
  // The file's lines; nothing when it does not exist or cannot be read.
  std::optional<std::vector<std::string>> Load(TSideKind kind, std::string_view id) const;
  bool Exists(TSideKind kind, std::string_view id) const;
  void Remove(TSideKind kind, std::string_view id);

 private:
  std::string programFolder_;
  TUiServices& ui_;
};

}  // namespace corvel
