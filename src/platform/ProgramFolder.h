// Where the system's data files live: $CORVEL_HOME, else $XDG_DATA_HOME/corvel, else
// ~/.local/share/corvel. Paths are joined with "/".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace corvel {

class TProgramFolder {
 public:
  // The folder as the environment names it; created (mode 0700) when missing.
  static TProgramFolder FromEnvironment();
  explicit TProgramFolder(std::string path);

  const std::string& Path() const { return path_; }
  // `name` inside the folder ("Corvel.dat", "Profile/ABC12345.txt").
  std::string File(std::string_view name) const;

 private:
  std::string path_;
};

// The program file's base name, as started ("corvel"); set once by main.
void SetProgramName(std::string_view argv0);
const std::string& ProgramName();

// Creates `path` and its parents (mode 0700); false when it cannot.
bool MakeFolders(const std::string& path);

// Opens `path` for appending (else for writing from the start); a file it creates is
// readable and writable by the owner only, for what it holds is private. Null on failure.
std::FILE* OpenPrivateFile(const std::string& path, bool append);

}  // namespace corvel
