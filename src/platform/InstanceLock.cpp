#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace corvel {

std::string PrivateRuntimeFolder(std::string* tried, TFolderProblem* problem) {
  std::string base;
  if (const char* rt = std::getenv("CORVEL_RUNTIME_DIR"); rt && *rt) {
    base = rt;
  } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    base = std::string(xdg) + "/corvel";
  } else {
    base = "/tmp/corvel-" + std::to_string(getuid());
  }
  if (tried) *tried = base;
  auto fail = [problem](TFolderProblem p) {
    if (problem) *problem = p;
    return std::string();
  };
  if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return fail(TFolderProblem::CannotCreate);
  struct stat st{};
  if (lstat(base.c_str(), &st) != 0) return fail(TFolderProblem::CannotCreate);
  if (!S_ISDIR(st.st_mode)) return fail(TFolderProblem::NotAFolder);
  if (st.st_uid != getuid()) return fail(TFolderProblem::OtherOwner);
  if ((st.st_mode & 077) != 0) chmod(base.c_str(), 0700);
  if (problem) *problem = TFolderProblem::None;
  return base;
}

namespace {
// A lock of the whole file for this open file description; false when it conflicts.
bool LockWhole(int fd, short type, bool wait) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}
}  // namespace

TInstanceLock::TInstanceLock(const std::string& name, bool check, std::string folder) {
  if (folder.empty()) folder = PrivateRuntimeFolder();
  if (folder.empty()) return;
  std::string path = folder + "/" + name + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // The check asks for the lock alone; it then turns into a shared hold in one step, so that
  // a copy checking at the same moment still sees it held.
  if (check && !LockWhole(fd, F_WRLCK, false)) {
    elsewhere_ = errno == EAGAIN || errno == EACCES;
    close(fd);
    return;
  }
  // Without the check this waits only while another copy is checking.
  if (!LockWhole(fd, F_RDLCK, !check)) {
    close(fd);
    return;
  }
  fd_ = fd;
}

TInstanceLock::~TInstanceLock() { Release(); }

void TInstanceLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // the lock goes with its open file description
  fd_ = -1;
}

}  // namespace corvel
