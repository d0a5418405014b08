#include "platform/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace corvel {

std::vector<TScreenRect> QtScreens::WorkAreas() const {
  std::vector<TScreenRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  auto add = [&areas](const QScreen* screen) {
    const QRect r = screen->availableGeometry();
    if (r.width() > 0 && r.height() > 0) areas.push_back({r.x(), r.y(), r.width(), r.height()});
  };
  if (primary) add(primary);
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) add(screen);
  if (areas.empty()) areas.push_back(TScreenRect{});
  return areas;
}

}  // namespace corvel
