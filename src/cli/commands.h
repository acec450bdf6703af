#pragma once

// The subcommands of mirelo-ani, one file each, and the dispatcher that picks one.

#include "cli/cli_common.h"

namespace mirelo::cli {

const Command& BuildCommand();
const Command& InfoCommand();
const Command& ExtractCommand();
const Command& RenderCommand();
const Command& ConvertCommand();

// `args` is the command line without the program's name.
int RunMireloAni(const QStringList& args, Io io);

}  // namespace mirelo::cli
