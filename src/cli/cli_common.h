#pragma once

// What every subcommand of mirelo-ani shares: exit codes, the two output streams and option parsing.

#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "document/save_outcome.h"
#include "document/shown_value.h"
#include "project/animation_project.h"
#include "project/device_models.h"

namespace mirelo::cli {

enum Exit : int {
  kExitOk = 0,
  kExitFailure = 1,  // a file is missing, damaged, refused or cannot be written
  kExitUsage = 2,    // the command line itself is wrong
};

struct Io {
  std::ostream& Out;
  std::ostream& Err;
};

// Qt text goes to the streams as UTF-8, with every control character shown escaped (Escaped): a value
// read from a file or given as a name never reaches the terminal raw. Every message, note and line of
// output passes through here; only the help texts and info's JSON, which hold no value raw, go out verbatim.
std::ostream& operator<<(std::ostream& os, const QString& text);

struct CommandOption {
  QString Name;  // "--json", "-o"
  bool TakesValue = false;
};

struct ParsedArgs {
  QStringList Positional;
  QMap<QString, QString> Options;  // flags map to an empty value

  bool Has(const QString& name) const { return Options.contains(name); }
  QString Value(const QString& name) const { return Options.value(name); }
};

// One subcommand as the dispatcher and the help see it.
struct Command {
  QString Name;
  QString Synopsis;  // the arguments after "mirelo-ani NAME"
  QString Summary;   // one line for the overview
  QString Help;      // what follows the usage line in --help
  std::vector<CommandOption> Options;
  int MinPositional = 1;
  int MaxPositional = 1;
  int (*Run)(const ParsedArgs& args, Io io) = nullptr;
};

// Splits `args` by the command's options. Reports a wrong command line on Err and gives nothing back.
std::optional<ParsedArgs> ParseArgs(const Command& command, const QStringList& args, Io io);

// "mirelo-ani NAME: message" and a pointer to --help; returns kExitUsage.
int UsageError(const QString& command, const QString& message, Io io);
// "mirelo-ani NAME: message"; returns kExitFailure.
int Failure(const QString& command, const QString& message, Io io);
// "mirelo-ani NAME: message" on Err, for a note that is no failure.
void Note(const QString& command, const QString& message, Io io);

// An output that is one of the command's inputs (InputAt) is a wrong command line: reported as a usage
// error, and nothing is written. Returns kExitUsage then, kExitOk otherwise.
int RefuseOutputOverInput(const QString& command, const QString& output, const std::optional<QString>& input, Io io);
// The description and every picture it names: what build and render read.
QStringList DescriptionInputs(const QString& description, const AnimationProject& project);

// A failed save as the command line says it: what it means here and the system's reason.
QString SaveFailureText(const SaveResult& result);

// A positive whole number within [low, high], or nothing.
std::optional<int> ParseInt(const QString& text, int low, int high);
// "WxH" with W within [low, maxWidth] and H within [low, maxHeight].
std::optional<std::pair<int, int>> ParseSize(const QString& text, int low, int maxWidth, int maxHeight);

// --orientation horizontal|vertical, when given. False after a usage error has been reported.
bool ParseOrientationOption(const QString& command, const ParsedArgs& args, std::optional<Orientation>& out, Io io);

}  // namespace mirelo::cli
