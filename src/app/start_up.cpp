#include "app/start_up.h"

#include <QCommandLineParser>
#include <QCoreApplication>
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
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A project file (*.json) or an animation file (*.ani) to open."),
                               QStringLiteral("[FILE]"));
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
  if (files.size() > 1) {
    std::fprintf(stderr, "mirelo: one file at most, not %lld\n%s", static_cast<long long>(files.size()),
                 qPrintable(parser.helpText()));
    return 2;
  }
  if (parser.isSet(lang)) {
    options.Language = LanguageFromOption(parser.value(lang));
    if (!options.Language) {
      std::fprintf(stderr, "mirelo: --lang takes zh or en, not '%s'\n%s", qPrintable(parser.value(lang)),
                   qPrintable(parser.helpText()));
      return 2;
    }
  }
  options.File = files.value(0);
  return std::nullopt;
}

void StartWindow(TFormMirelo& form, const StartOptions& options) {
  if (form.OfferRecovery()) return;
  if (!options.File.isEmpty()) form.OpenDocument(options.File);
}
