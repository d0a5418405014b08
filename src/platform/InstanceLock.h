// A named lock that the processes of the user hold for their lifetime (the single-instance
// mutex): a lock file in a folder, held with an open-file-description lock, so it goes away
// with the process however the process ends. Every copy holds it shared, as every copy holds
// the mutex; a copy that checks first asks for it alone, which it gets only when no other copy
// holds it, and then holds it shared like the rest.
#pragma once

#include <string>

namespace corvel {

class TInstanceLock {
 public:
  // Takes the lock `name` in `folder` (the private runtime folder when `folder` is empty).
  // With `check`, it is refused when another copy holds it.
  explicit TInstanceLock(const std::string& name, bool check = true, std::string folder = {});
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // True when the check found another holder (false also when the lock file could not be
  // opened).
  bool HeldElsewhere() const { return elsewhere_; }
  void Release();

 private:
  int fd_ = -1;
  bool elsewhere_ = false;
};

// Why a private runtime folder cannot be used.
enum class TFolderProblem { None, CannotCreate, NotAFolder, OtherOwner };

// The user's private runtime folder (mode 0700): $CORVEL_RUNTIME_DIR, else
// $XDG_RUNTIME_DIR/corvel, else /tmp/corvel-<uid>. Created when missing; "" when it cannot be
// used (another user owns it, it is no folder, it cannot be made), with the path and the reason
// in `tried` and `problem` when given.
std::string PrivateRuntimeFolder(std::string* tried = nullptr, TFolderProblem* problem = nullptr);

}  // namespace corvel
