#include "views/MainFormLock.h"

#include "views/FormBounds.h"

namespace corvel {

void TWindowLock::SetWindow(TLockedWindow which, ILockedWindow* window) {
  TPlace& place = Place(which);
  place.window = window;
  if (window) {
    place.left = window->Left();
    place.top = window->Top();
  }
}

void TWindowLock::SetLocked(bool on) {
  locked_ = on;
  for (TPlace& place : places_)
    if (place.window) {
      place.left = place.window->Left();
      place.top = place.window->Top();
    }
}

void TWindowLock::Moved(TLockedWindow which, int left, int top) {
  TPlace& moving = Place(which);
  int dx = left - moving.left;
  int dy = top - moving.top;
  moving.left = left;
  moving.top = top;
  if (locked_ && which != TLockedWindow::Page) MoveOthers(which, dx, dy);
}

bool TWindowLock::PassMove(TLockedWindow which, int dx, int dy) {
  if (!locked_) return false;
  TPlace& moving = Place(which);
  moving.left += dx;
  moving.top += dy;
  MoveOthers(which, dx, dy);
  return true;
}

void TWindowLock::MoveOthers(TLockedWindow which, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  const std::vector<TScreenRect> screens = WorkAreasOf(screens_);
  for (size_t i = 0; i < places_.size(); ++i) {
    TPlace& place = places_[i];
    if (i == static_cast<size_t>(which) || !place.window) continue;
    ILockedWindow& w = *place.window;
    const TFormBounds to =
        KeepOnScreen({w.Left() + dx, w.Top() + dy, w.Width(), w.Height()}, screens);
    place.left = to.Left;
    place.top = to.Top;
    w.MoveTo(place.left, place.top);
  }
}

}  // namespace corvel
