/*
 * Turns a subcommand's raw arguments into options and positionals, checks single values and words
 * the errors. ParseArgs works from the Command's option table and knows nothing of what a value
 * means; ParseInt, ParseSize and ParseOrientationOption judge that later. Messages go to io.Err,
 * and UsageError and Failure also return the exit code, so a caller can report and return in one
 * statement.
 */
#include "cli/cli_common.h"

#include <QCoreApplication>
#include <algorithm>

#include "document/description.h"
#include "document/paths.h"

namespace mirelo::cli {

// toStdString gives a std::string, so the inner << is the standard one and this overload does not
// call itself.
std::ostream& operator<<(std::ostream& os, const QString& text) { return os << Escaped(text).toStdString(); }

// One pass from left to right, stopping at the first error. Options and positionals may be mixed:
// "a.json -o b.ani" and "-o b.ani a.json" give the same result. A lone "-" counts as a positional.
std::optional<ParsedArgs> ParseArgs(const Command& command, const QStringList& args, Io io) {
  ParsedArgs parsed;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (optionsEnded || !arg.startsWith(u'-') || arg == u"-") {
      parsed.Positional.push_back(arg);
      continue;
    }
    if (arg == u"--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value" is the same as "--name value".
    QString name = arg;
    std::optional<QString> inlineValue;
    // eq > 2 asks for at least one character between "--" and "=". "--fit=8x8" splits at 5 into
    // "--fit" and "8x8"; "--=x" and "-o=x" stay whole and fail the lookup below as unknown
    // options.
    if (const qsizetype eq = arg.indexOf(u'='); arg.startsWith(u"--") && eq > 2) {
      name = arg.left(eq);
      inlineValue = arg.mid(eq + 1);
    }
    const auto spec = std::find_if(command.Options.begin(), command.Options.end(),
                                   [&](const CommandOption& o) { return o.Name == name; });
    if (spec == command.Options.end()) {
      UsageError(command.Name, QCoreApplication::translate("Cli", "unknown option %1").arg(arg), io);
      return std::nullopt;
    }
    // Flags are stored too, with an empty value, so a repeated flag is caught here as well as a
    // repeated value.
    if (parsed.Has(name)) {
      UsageError(command.Name, QCoreApplication::translate("Cli", "%1 is given twice").arg(name), io);
      return std::nullopt;
    }
    if (!spec->TakesValue) {
      if (inlineValue) {
        UsageError(command.Name, QCoreApplication::translate("Cli", "%1 takes no value").arg(name), io);
        return std::nullopt;
      }
      parsed.Options.insert(name, QString());
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        UsageError(command.Name, QCoreApplication::translate("Cli", "%1 needs a value").arg(name), io);
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like, so "--contrast -25" works without "=".
      // Stepping i here keeps the loop from reading the value again as an option.
      inlineValue = args[++i];
    }
    if (inlineValue->isEmpty()) {  // `-o ""` names no file, and an empty number or size is none
      UsageError(command.Name, QCoreApplication::translate("Cli", "%1 needs a value that is not empty").arg(name), io);
      return std::nullopt;
    }
    parsed.Options.insert(name, *inlineValue);
  }
  const auto count = parsed.Positional.size();
  // When there are too many, the index MaxPositional is that of the first surplus argument: with a
  // maximum of 1 and "a b c", the message names b.
  if (count < command.MinPositional || count > command.MaxPositional) {
    UsageError(command.Name,
               count < command.MinPositional
                   ? QCoreApplication::translate("Cli", "missing argument; usage: mirelo-ani %1 %2")
                         .arg(command.Name, command.Synopsis)
                   : QCoreApplication::translate("Cli", "unexpected argument %1")
                         .arg(parsed.Positional[command.MaxPositional]),
               io);
    return std::nullopt;
  }
  return parsed;
}

int UsageError(const QString& command, const QString& message, Io io) {
  const QString prefix = command.isEmpty() ? QStringLiteral("mirelo-ani") : QStringLiteral("mirelo-ani ") + command;
  io.Err << prefix << ": " << message << "\n";
  io.Err << QCoreApplication::translate("Cli", "Try '%1 --help'.").arg(prefix) << "\n";
  return kExitUsage;
}

int Failure(const QString& command, const QString& message, Io io) {
  Note(command, message, io);
  return kExitFailure;
}

void Note(const QString& command, const QString& message, Io io) {
  io.Err << "mirelo-ani " << command << ": " << message << "\n";
}

// kExitOk is 0, so a caller can test the result directly and return it when it is not zero.
int RefuseOutputOverInput(const QString& command, const QString& output, const std::optional<QString>& input, Io io) {
  if (!input) return kExitOk;
  return UsageError(
      command,
      QCoreApplication::translate("Cli", "-o %1 would replace %2, which this command reads; choose another output")
          .arg(output, *input),
      io);
}

QStringList DescriptionInputs(const QString& description, const AnimationProject& project) {
  QStringList inputs{description};
  // A slot without a picture has an empty path, which names no file to protect.
  for (const std::filesystem::path& picture : project.PicFile) {
    if (!picture.empty()) inputs.push_back(FromFsPath(picture));
  }
  return inputs;
}

QString SaveFailureText(const SaveResult& result) {
  // In the command line's own words alone: the window's message is worded for a dialog.
  const QString gloss = SaveOutcomeGloss(result.Outcome);
  if (result.Reason.isEmpty()) return gloss;
  return gloss + QStringLiteral(": ") + result.Reason;
}

std::optional<int> ParseInt(const QString& text, int low, int high) {
  bool ok = false;
  // Base 10 is fixed, so "010" is ten and "0x10" is refused. Empty text and a number too big for
  // int clear ok.
  const int value = text.toInt(&ok, 10);
  if (!ok || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> ParseSize(const QString& text, int low, int maxWidth, int maxHeight) {
  // "128x64" gives two parts; "128", "128X64" and "1x2x3" do not. "x64" gives two, but its empty
  // width fails in ParseInt.
  const QStringList parts = text.split(u'x');
  if (parts.size() != 2) return std::nullopt;
  const std::optional<int> w = ParseInt(parts[0], low, maxWidth);
  const std::optional<int> h = ParseInt(parts[1], low, maxHeight);
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

bool ParseOrientationOption(const QString& command, const ParsedArgs& args, std::optional<Orientation>& out, Io io) {
  if (!args.Has(QStringLiteral("--orientation"))) return true;
  // Parsed into a local first, so `out` changes only on success; without the option it keeps what
  // the caller put there.
  Orientation o{};
  if (!ParseOrientation(args.Value(QStringLiteral("--orientation")), o)) {
    UsageError(command, QCoreApplication::translate("Cli", "--orientation takes horizontal or vertical"), io);
    return false;
  }
  out = o;
  return true;
}

}  // namespace mirelo::cli
