// A window that shows itself while its model says it is open.
#pragma once

#include <QWidget>

namespace corvel {

// Shows `window` in front (taking the focus when `activate`) or hides it, as `shown` says;
// nothing when it already is as said.
inline void FollowShown(QWidget& window, bool shown, bool activate = true) {
  if (shown && !window.isVisible()) {
    window.show();
    window.raise();
    if (activate) window.activateWindow();
  } else if (!shown && window.isVisible()) {
    window.hide();
  }
}

}  // namespace corvel
