// The real disk steps with a log of each one taken, and one of them failing on request.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SafeFile.h"

namespace corvel::test {

// The real disk steps, each one logged as it is taken; the steps named by `failing` fail with
// EIO instead of running.
class TRecordingDisk {
 public:
  TRecordingDisk() {
    const TDiskSteps& real = TDiskSteps::Real();
    steps.write = [this, &real](int fd, std::string_view bytes) {
      return Take("write") && real.write(fd, bytes);
    };
    steps.syncFile = [this, &real](int fd) { return Take("sync file") && real.syncFile(fd); };
    steps.rename = [this, &real](const std::string& from, const std::string& to) {
      return Take("rename " + Name(from) + " " + Name(to)) && real.rename(from, to);
    };
    steps.syncFolder = [this, &real](const std::string& folder) {
      return Take("sync folder") && real.syncFolder(folder);
    };
    steps.read = [this, &real](const std::string& path) -> std::optional<std::string> {
      if (!Take("read " + Name(path))) return std::nullopt;
      return real.read(path);
    };
  }
  TRecordingDisk(const TRecordingDisk&) = delete;
  TRecordingDisk& operator=(const TRecordingDisk&) = delete;

  std::vector<std::string> log;
  std::string failing;  // how the failing step's entry begins ("sync file")
  TDiskSteps steps;

 private:
  bool Take(const std::string& step) {
    log.push_back(step);
    if (failing.empty() || step.rfind(failing, 0) != 0) return true;
    errno = EIO;
    return false;
  }
  static std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

}  // namespace corvel::test
