// The window lock: while it is on, moving the main window, the terminal window or the user list
// window moves every other of them, and the page window, by the same displacement. Each window's
// place is remembered, so that a move reported as a new position gives its displacement.
#pragma once

#include <array>

#include "platform/Screens.h"
#include "views/MainFormLinks.h"

namespace corvel {

class TWindowLock {
 public:
  // A window the lock moves stays on the screens (null: one screen of 1024 by 768).
  explicit TWindowLock(const IScreens* screens = nullptr) : screens_(screens) {}
  // A window joins (null leaves); its present place is remembered.
  void SetWindow(TLockedWindow which, ILockedWindow* window);
  // Switching the lock on remembers every window's place.
  void SetLocked(bool on);
  bool Locked() const { return locked_; }
  // A window moved to a new position; while locked the others follow (the page window only
  // follows).
  void Moved(TLockedWindow which, int left, int top);
  // A window moved by a displacement and says so; false (and nothing moves) while unlocked.
  bool PassMove(TLockedWindow which, int dx, int dy);
  // Every window but `which` moves by the displacement; one that would leave every screen is
  // kept on the nearest, as a window placed from the settings is.
  void MoveOthers(TLockedWindow which, int dx, int dy);

 private:
  struct TPlace {
    ILockedWindow* window = nullptr;
    int left = 0, top = 0;
  };
  TPlace& Place(TLockedWindow which) { return places_[static_cast<int>(which)]; }
  std::array<TPlace, 4> places_;
  bool locked_ = false;
  const IScreens* screens_;
};

}  // namespace corvel
