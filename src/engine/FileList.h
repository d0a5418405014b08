// Lists the files of a folder that match a mask (connection targets of the engines).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace corvel {

class TFileList {
 public:
  std::string mask = "*.*";  // wildcards * and ?, compared without regard to case
  bool recursive = false;
  bool fullPath = false;
  std::function<void(const std::string& path)> onFile;  // called for every file found

  // Clears `target` and fills it with the files found, in name order per folder.
  void Find(std::string folder, std::vector<std::string>& target);
  const std::vector<std::string>& Result() const { return result_; }

 private:
  void Search(const std::string& folder, std::vector<std::string>& target);
  std::vector<std::string> result_;
};

bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace corvel
