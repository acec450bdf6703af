#pragma once

// The subcommands of mirelo-ani, one file each, and the dispatcher that picks one. Each command is made in
// the language chosen when it is asked for, so that its help speaks that language.

#include "cli/cli_common.h"
#include "document/reason.h"

namespace mirelo::cli {

Command BuildCommand();
Command InfoCommand();
Command ExtractCommand();
Command RenderCommand();
Command ConvertCommand();

// `args` is the command line without the program's name. `--lang zh|en`, anywhere before a `--`, chooses
// the language of every message and help; without it the program speaks `language`.
int RunMireloAni(const QStringList& args, Io io, ReasonLanguage language = ReasonLanguage::English);

}  // namespace mirelo::cli
