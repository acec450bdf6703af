// Renders the window's icon once into the PNG that the package installs for desktop environments:
//   mirelo-render-icon packaging/mirelo-32.png
// Run by hand when the artwork changes; the PNG is committed, so a build never needs a display.

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

#include "app/artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirelo-render-icon OUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QPixmap icon = MireloIcon().pixmap(32, 32);
  if (!icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "mirelo-render-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
