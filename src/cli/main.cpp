/*
 * Starts the command-line tool: sets up console and Qt application, then passes the arguments,
 * without the program name, to RunMireloAni, whose result is the exit code.
 */
#include <QCoreApplication>
#include <iostream>

#include "cli/cli_language.h"
#include "cli/commands.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  mirelo::UseUtf8Console();
  QCoreApplication app(argc, argv);  // the arguments come from the wide command line on Windows
  QCoreApplication::setApplicationName(QStringLiteral("mirelo-ani"));
  QCoreApplication::setApplicationVersion(QStringLiteral(MIRELO_VERSION));
  return mirelo::cli::RunMireloAni(QCoreApplication::arguments().mid(1), {std::cout, std::cerr},
                                   mirelo::cli::LocaleLanguage());
}
