// A named lock that one process of the user holds for its lifetime (the single-instance
// mutex): a lock file in the user's private runtime folder, held with flock, so it goes away
// with the process however the process ends.
#pragma once

#include <string>

namespace corvel {

class TInstanceLock {
 public:
  // Tries to take the lock named `name`; Held() tells whether it was taken.
  explicit TInstanceLock(const std::string& name);
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // True when another process holds it (false also when the lock file could not be opened).
  bool HeldElsewhere() const { return elsewhere_; }
  void Release();

 private:
  int fd_ = -1;
  bool elsewhere_ = false;
};

// The user's private runtime folder (mode 0700): $XDG_RUNTIME_DIR/corvel, else
// /tmp/corvel-<uid>. Created when missing; refused when another user owns it.
std::string PrivateRuntimeFolder();

}  // namespace corvel
