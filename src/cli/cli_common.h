#pragma once

// What every subcommand of mirelo-ani shares: exit codes, the two output streams, option parsing, and
// reading and writing whole files.

#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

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

// Qt text goes to the streams as UTF-8.
std::ostream& operator<<(std::ostream& os, const QString& text);

struct OptionSpec {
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
  std::vector<OptionSpec> Options;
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

// A positive whole number within [low, high], or nothing.
std::optional<int> ParseInt(const QString& text, int low, int high);
// "WxH" with both sides within [low, high].
std::optional<std::pair<int, int>> ParseSize(const QString& text, int low, int high);

// The whole of a regular file of at most `maxBytes`; on failure `error` says why, without the name.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const QString& path, qint64 maxBytes, QString& error);
// Replaces the file whole or leaves it as it was (QSaveFile).
bool WriteFileAtomically(const QString& path, std::span<const std::uint8_t> bytes, QString& error);

}  // namespace mirelo::cli
