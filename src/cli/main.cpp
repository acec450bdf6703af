#include <QCoreApplication>
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("mirelo-ani"));
  QCoreApplication::setApplicationVersion(QStringLiteral(MIRELO_VERSION));
  return mirelo::cli::RunMireloAni(QCoreApplication::arguments().mid(1), {std::cout, std::cerr});
}
