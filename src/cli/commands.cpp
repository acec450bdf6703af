/*
 * Takes the program from its raw arguments to an exit code. RunMireloAni first cuts out the
 * language option and installs that language, then answers help and version requests itself, and
 * otherwise finds the command by name, has its arguments parsed and runs it. The commands carry
 * text that is translated when they are made, so the language has to be installed before the first
 * call of All.
 */
#include "cli/commands.h"

#include <QCoreApplication>

#include "cli/cli_language.h"

namespace mirelo::cli {

namespace {

// Makes the commands anew on each call; their order here is their order in the help.
std::vector<Command> All() {
  return {BuildCommand(), InfoCommand(), ExtractCommand(), RenderCommand(), ConvertCommand()};
}

void Overview(std::ostream& out) {
  out << QCoreApplication::translate(
             "Cli",
             "Usage: mirelo-ani [--lang zh|en] COMMAND [ARGUMENTS]\n"
             "Builds, inspects, plays and prepares boot animations (*.ani) for the monochrome LCD of\n"
             "handheld dictionaries, with the same rules as the mirelo window.\n\nCommands:\n")
             .toStdString();
  // The column is 9 wide: the longest names have 7 letters, which leaves two spaces before the
  // summary.
  for (const Command& c : All()) out << "  " << c.Name.leftJustified(9) << c.Summary << "\n";
  out << QCoreApplication::translate(
             "Cli",
             "\nOptions:\n"
             "  --lang zh|en  the language of messages and help, Chinese or English; by default the locale's\n"
             "                (LC_ALL, LC_MESSAGES, LANG): Chinese for zh*, English for any other and for C\n"
             "  --help        this overview\n"
             "  --version     the program's version\n"
             "\n'mirelo-ani COMMAND --help' tells more of each. Exit codes: 0 done, 1 failed, 2 wrong usage.\n")
             .toStdString();
}

void CommandHelp(const Command& c, std::ostream& out) {
  // The help's lines are its own text: verbatim.
  out << QCoreApplication::translate("Cli", "Usage: mirelo-ani %1 %2").arg(c.Name, c.Synopsis).toStdString() << "\n"
      << c.Summary.toStdString() << "\n\n"
      << c.Help.toStdString();
}

// Takes `--lang VALUE` (or `--lang=VALUE`) out of `args`; the value, or nothing when it is not given.
// False when the option is given without a value.
bool TakeLanguage(QStringList& args, std::optional<QString>& value) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == u"--") break;  // what follows is a name, whatever it looks like
    if (args[i].startsWith(u"--lang=")) {
      // 7 is the length of "--lang=".
      value = args[i].mid(7);
      // Stepping i back makes the loop look next at the argument that moved into this place, so a
      // repeated --lang is taken out as well and the last one wins.
      args.removeAt(i--);
    } else if (args[i] == u"--lang") {
      if (i + 1 >= args.size()) return false;
      value = args[i + 1];
      args.remove(i, 2);
      --i;
    }
  }
  return true;
}

}  // namespace

int RunMireloAni(const QStringList& givenArgs, Io io, ReasonLanguage language) {
  QStringList args = givenArgs;
  std::optional<QString> lang;
  const bool langComplete = TakeLanguage(args, lang);
  const std::optional<ReasonLanguage> chosen = lang ? LanguageFromOption(*lang) : std::nullopt;
  // Installed before the two checks below so that their messages already speak the right language;
  // a value that names no language falls back to the caller's.
  InstallReasonTranslation(chosen.value_or(language));
  if (!langComplete) return UsageError({}, QCoreApplication::translate("Cli", "--lang needs a value"), io);
  if (lang && !chosen) return UsageError({}, QCoreApplication::translate("Cli", "--lang takes zh or en"), io);

  // Giving no command is wrong usage, so the overview that --help sends to Out goes to Err here.
  if (args.isEmpty()) {
    Overview(io.Err);
    return kExitUsage;
  }
  const QString& first = args[0];
  if (first == u"--help" || first == u"-h" || first == u"help") {
    if (args.size() > 1) {
      for (const Command& c : All()) {
        if (c.Name == args[1]) {
          CommandHelp(c, io.Out);
          return kExitOk;
        }
      }
      return UsageError({}, QCoreApplication::translate("Cli", "no command '%1'").arg(args[1]), io);
    }
    Overview(io.Out);
    return kExitOk;
  }
  if (first == u"--version" || first == u"-V") {
    io.Out << "mirelo-ani " << MIRELO_VERSION << "\n";
    return kExitOk;
  }
  for (const Command& c : All()) {
    if (c.Name != first) continue;
    const QStringList rest = args.mid(1);
    // Looked for before parsing, so help comes even when a required argument is missing.
    if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
      CommandHelp(c, io.Out);
      return kExitOk;
    }
    const std::optional<ParsedArgs> parsed = ParseArgs(c, rest, io);
    if (!parsed) return kExitUsage;
    return c.Run(*parsed, io);
  }
  return UsageError(
      {}, QCoreApplication::translate("Cli", "no command '%1' (build, info, extract, render, convert)").arg(first), io);
}

}  // namespace mirelo::cli
