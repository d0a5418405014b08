#include "engine/FileList.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace corvel {
namespace {

bool Match(const char* n, const char* m) {
  for (; *m; ++m, ++n) {
    if (*m == '*') {
      for (const char* rest = n;; ++rest) {
        if (Match(rest, m + 1)) return true;
        if (!*rest) return false;
      }
    }
    if (!*n) return false;
    if (*m != '?' && std::tolower(static_cast<unsigned char>(*m)) !=
                         std::tolower(static_cast<unsigned char>(*n)))
      return false;
  }
  return *n == 0;
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  // "*.*" matches every name, also one without a dot, as on the system's platform.
  if (mask == "*.*" || mask == "*") return true;
  return Match(name.c_str(), mask.c_str());
}

void TFileList::Find(std::string folder, std::vector<std::string>& target) {
  target.clear();
  if (folder.empty() || folder.back() != '/') folder += '/';
  Search(folder, target);
  result_ = target;
}

void TFileList::Search(const std::string& folder, std::vector<std::string>& target) {
  std::vector<std::string> files, dirs;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      struct stat st {};
      if (stat((folder + name).c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode))
        dirs.push_back(name);
      else if (S_ISREG(st.st_mode) && MatchesMask(name, mask))
        files.push_back(name);
    }
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  std::sort(dirs.begin(), dirs.end());
  for (auto& f : files) {
    target.push_back(fullPath ? folder + f : f);
    if (onFile) onFile(folder + f);
  }
  if (recursive)
    for (auto& d : dirs) Search(folder + d + "/", target);
}

}  // namespace corvel
