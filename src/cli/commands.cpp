#include "cli/commands.h"

namespace mirelo::cli {

namespace {

const std::vector<const Command*>& All() {
  static const std::vector<const Command*> all{&BuildCommand(), &InfoCommand(), &ExtractCommand(), &RenderCommand(),
                                               &ConvertCommand()};
  return all;
}

void Overview(std::ostream& out) {
  out << "Usage: mirelo-ani COMMAND [ARGUMENTS]\n"
         "Builds, inspects, plays and prepares boot animations (*.ani) for the monochrome LCD of\n"
         "handheld dictionaries, with the same rules as the mirelo window.\n\nCommands:\n";
  for (const Command* c : All()) out << "  " << c->Name.leftJustified(9) << c->Summary << "\n";
  out << "\n'mirelo-ani COMMAND --help' tells more of each. Exit codes: 0 done, 1 failed, 2 wrong usage.\n";
}

void CommandHelp(const Command& c, std::ostream& out) {
  // The help's lines are its own text: verbatim.
  out << "Usage: mirelo-ani " << c.Name << " " << c.Synopsis << "\n" << c.Summary << "\n\n" << c.Help.toStdString();
}

}  // namespace

int RunMireloAni(const QStringList& args, Io io) {
  if (args.isEmpty()) {
    Overview(io.Err);
    return kExitUsage;
  }
  const QString& first = args[0];
  if (first == u"--help" || first == u"-h" || first == u"help") {
    if (args.size() > 1) {
      for (const Command* c : All()) {
        if (c->Name == args[1]) {
          CommandHelp(*c, io.Out);
          return kExitOk;
        }
      }
      return UsageError({}, QStringLiteral("no command '%1'").arg(args[1]), io);
    }
    Overview(io.Out);
    return kExitOk;
  }
  if (first == u"--version" || first == u"-V") {
    io.Out << "mirelo-ani " << MIRELO_VERSION << "\n";
    return kExitOk;
  }
  for (const Command* c : All()) {
    if (c->Name != first) continue;
    const QStringList rest = args.mid(1);
    if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
      CommandHelp(*c, io.Out);
      return kExitOk;
    }
    const std::optional<ParsedArgs> parsed = ParseArgs(*c, rest, io);
    if (!parsed) return kExitUsage;
    return c->Run(*parsed, io);
  }
  return UsageError({}, QStringLiteral("no command '%1' (build, info, extract, render, convert)").arg(first), io);
}

}  // namespace mirelo::cli
