// The program's icon, drawn: a white speech bubble on a rounded square, blue while the engine
// link is up and grey while it is not. The installed icon files are drawn by the same code.
#pragma once

#include <QIcon>
#include <QImage>

namespace corvel {

// `size` in pixels; needs no application object.
QImage PaintCorvelIcon(int size, bool connected = true);
// Every size a window or the tray asks for (needs the application object).
QIcon CorvelIcon(bool connected = true);

}  // namespace corvel
