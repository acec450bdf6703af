// Renders the window's icon, at each size it is drawn for, into a hicolor icon theme folder:
//   mirelo-render-icon DIR   writes DIR/16x16/apps/mirelo.png ... DIR/256x256/apps/mirelo.png
// The build runs it on the offscreen platform, so it needs no display.

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "app/widgets/artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirelo-render-icon DIR\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int size : kMireloIconSizes) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    const QString file = folder + QStringLiteral("/mirelo.png");
    if (!QDir().mkpath(folder) || !MireloIconPixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "mirelo-render-icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
