#pragma once

// How the program starts: `mirelo [--lang zh|en] [FILE...]`, `--help` and `--version` through QCommandLineParser, then
// the recovery offer and the file named on the command line.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/texts/language.h"

class TFormMirelo;

struct StartOptions {
  QString File;                // a project file or an animation file to open at start; empty for none
  QStringList MoreFiles = {};  // further files named at once (a file manager's selection), each for a window of its own
  std::optional<UiLanguage> Language = std::nullopt;  // asked for with --lang; the locale's when not
  QString Recovery = {};  // a recovery file another window's start offered and the user restored (--recovery)
};

// The options of `arguments` (the program's name first). When the program must not go on (--help,
// --version, a wrong command line) it has printed what it has to say, in the language the translations
// installed give, and the exit code is returned.
std::optional<int> ParseStartArguments(const QStringList& arguments, StartOptions& options);

// The language `--lang` asks for, looked up before the command line is parsed so that its help and its
// errors are in the window's language too; nothing when it asks for none or for an unknown one.
std::optional<UiLanguage> AskedLanguage(const QStringList& arguments);

// Once the window is up: the work a run that did not end cleanly left, then the file asked for (unless
// that work was restored instead); each further file starts a run of its own.
void StartWindow(TFormMirelo& form, const StartOptions& options,
                 const std::function<void(const QStringList& arguments)>& startRun = {});
