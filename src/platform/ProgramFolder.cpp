#include "platform/ProgramFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace corvel {
namespace {
std::string& NameStore() {
  static std::string name = "corvel";
  return name;
}
}  // namespace

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    std::string part = path.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* OpenPrivateFile(const std::string& path, bool append) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const int fd = open(path.c_str(), flags, 0600);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, append ? "ab" : "wb");
  if (!file) close(fd);
  return file;
}

TProgramFolder TProgramFolder::FromEnvironment() {
  std::string path;
  if (const char* home = std::getenv("CORVEL_HOME"); home && *home) {
    path = home;
  } else if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    path = std::string(data) + "/corvel";
  } else {
    const char* user = std::getenv("HOME");
    path = std::string(user && *user ? user : ".") + "/.local/share/corvel";
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  MakeFolders(path);
  return TProgramFolder(path);
}

TProgramFolder::TProgramFolder(std::string path) : path_(std::move(path)) {}

std::string TProgramFolder::File(std::string_view name) const {
  std::string out = path_;
  out += '/';
  out += name;
  return out;
}

void SetProgramName(std::string_view argv0) {
  size_t slash = argv0.rfind('/');
  if (slash != std::string_view::npos) argv0.remove_prefix(slash + 1);
  if (!argv0.empty()) NameStore() = std::string(argv0);
}

const std::string& ProgramName() { return NameStore(); }

}  // namespace corvel
