#include "app/start_up.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"

std::optional<int> ParseStartArguments(const QStringList& arguments, StartOptions& options) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Compose boot animations (*.ani) for the monochrome LCD of electronic dictionaries."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption lang(QStringLiteral("lang"),
                                QStringLiteral("The window's language: zh (Chinese) or en (English). Without it, "
                                               "Chinese for a Chinese or C locale and English for any other."),
                                QStringLiteral("zh|en"));
  parser.addOption(lang);
  QCommandLineOption recovery(QStringLiteral("recovery"),
                              QStringLiteral("Restore the work a window that did not end cleanly left in this "
                                             "recovery file (the start of another window offers it)."),
                              QStringLiteral("file"));
  recovery.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(recovery);
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A project file (*.json) or an animation file (*.ani) to open; "
                                              "each further one opens in a window of its own."),
                               QStringLiteral("[FILE...]"));
  if (!parser.parse(arguments)) {
    std::fprintf(stderr, "mirelo: %s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
    return 2;
  }
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("mirelo %s\n", qPrintable(ProgramVersion()));
    return 0;
  }
  const QStringList files = parser.positionalArguments();
  if (parser.isSet(lang)) {
    options.Language = LanguageFromOption(parser.value(lang));
    if (!options.Language) {
      std::fprintf(stderr, "mirelo: --lang takes zh or en, not '%s'\n%s", qPrintable(parser.value(lang)),
                   qPrintable(parser.helpText()));
      return 2;
    }
  }
  options.File = files.value(0);
  options.MoreFiles = files.mid(1);
  options.Recovery = parser.value(recovery);
  return std::nullopt;
}

void StartWindow(TFormMirelo& form, const StartOptions& options,
                 const std::function<void(const QStringList& arguments)>& startRun) {
  for (const QString& file : options.MoreFiles) {
    QStringList arguments;
    if (options.Language) {
      arguments << QStringLiteral("--lang")
                << (*options.Language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh"));
    }
    arguments << QStringLiteral("--") << file;
    if (startRun) {
      startRun(arguments);
    } else {
      QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
    }
  }
  if (!options.Recovery.isEmpty() && form.RestoreRecoveryFile(options.Recovery)) return;
  if (form.OfferRecovery()) return;
  if (!options.File.isEmpty()) form.OpenDocument(options.File);
}
