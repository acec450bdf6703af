/*
 * Turns the command line into StartOptions and then acts on them once the window exists.
 * ParseStartArguments fills the options or returns an exit code; StartWindow reads them, starts a
 * run for each further file, and gives this window its first content. AskedLanguage is a small
 * scan of its own over the same arguments, needing no parser, so it can go before the others.
 */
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
      QCoreApplication::translate("StartUp", "为电子词典的单色 LCD 制作开机动画（*.ani）。"));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption lang(QStringLiteral("lang"),
                                QCoreApplication::translate("StartUp",
                                                            "窗口的语言：zh（中文）或 en（英文）。不给出时，中文或 C "
                                                            "区域设置用中文，其他的用英文。"),
                                QStringLiteral("zh|en"));
  parser.addOption(lang);
  QCommandLineOption recovery(QStringLiteral("recovery"),
                              QStringLiteral("Restore the work a window that did not end cleanly left in this "
                                             "recovery file (the start of another window offers it)."),
                              QStringLiteral("file"));
  recovery.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(recovery);
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QCoreApplication::translate("StartUp",
                                  "要打开的项目文件（*.json）或动画文件（*.ani）；其余每个文件各开一个窗口。"),
      QStringLiteral("[FILE...]"));
  // parse() reports failure to the caller, where process() would end the program itself. So help
  // and version have to be handled by hand below, and a wrong option beside --help still gives 2.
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
      std::fprintf(
          stderr, "mirelo: %s\n%s",
          qPrintable(
              QCoreApplication::translate("StartUp", "--lang 只接受 zh 或 en，而不是“%1”").arg(parser.value(lang))),
          qPrintable(parser.helpText()));
      return 2;
    }
  }
  // value(0) gives an empty string when no file was named, and mid(1) an empty list, so neither
  // needs a check.
  options.File = files.value(0);
  options.MoreFiles = files.mid(1);
  options.Recovery = parser.value(recovery);
  return std::nullopt;
}

std::optional<UiLanguage> AskedLanguage(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // What follows "--" is a file name, even one spelled --lang.
    if (a == u"--") break;
    if (a == u"--lang" || a == u"-lang")
      return i + 1 < arguments.size() ? LanguageFromOption(arguments[i + 1]) : std::nullopt;
    // 7 is the length of "--lang=", so "--lang=en" leaves "en".
    if (a.startsWith(u"--lang=")) return LanguageFromOption(a.mid(7));
  }
  return std::nullopt;
}

void StartWindow(TFormMirelo& form, const StartOptions& options,
                 const std::function<void(const QStringList& arguments)>& startRun) {
  // The other files are started first because the recovery steps below can return early.
  for (const QString& file : options.MoreFiles) {
    QStringList arguments;
    if (options.Language) {
      arguments << QStringLiteral("--lang")
                << (*options.Language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh"));
    }
    // The "--" keeps a file name that begins with a dash from being read as an option.
    arguments << QStringLiteral("--") << file;
    if (startRun) {
      startRun(arguments);
    } else {
      QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
    }
  }
  // A restore that fails falls through to the usual offer, and then to the file.
  if (!options.Recovery.isEmpty() && form.RestoreRecoveryFile(options.Recovery)) return;
  if (form.OfferRecovery()) return;
  if (!options.File.isEmpty()) form.OpenDocument(options.File);
}
