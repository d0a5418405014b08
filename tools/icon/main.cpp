// corvel-icon: writes the program's icon as the desktop's icon theme keeps it,
// DIR/<n>x<n>/apps/corvel.png for each size, drawn by the code the tray icon uses.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "platform/QtAppIcon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvel-icon DIR\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString dir = root + QStringLiteral("/%1x%1/apps").arg(size);
    const QString file = dir + QStringLiteral("/corvel.png");
    if (!QDir().mkpath(dir) || !corvel::PaintCorvelIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "corvel-icon: cannot write %s\n", file.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
