#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace corvel {

std::string PrivateRuntimeFolder() {
  std::string base;
  if (const char* rt = std::getenv("CORVEL_RUNTIME_DIR"); rt && *rt) {
    base = rt;
  } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    base = std::string(xdg) + "/corvel";
  } else {
    base = "/tmp/corvel-" + std::to_string(getuid());
  }
  if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st{};
  if (lstat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return {};
  if ((st.st_mode & 077) != 0) chmod(base.c_str(), 0700);
  return base;
}

TInstanceLock::TInstanceLock(const std::string& name) {
  std::string folder = PrivateRuntimeFolder();
  if (folder.empty()) return;
  std::string path = folder + "/" + name + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    elsewhere_ = errno == EWOULDBLOCK;
    close(fd);
    return;
  }
  fd_ = fd;
}

TInstanceLock::~TInstanceLock() { Release(); }

void TInstanceLock::Release() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}

}  // namespace corvel
