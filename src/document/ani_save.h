#pragma once

// Saving the project as an animation file, as the window's save command and `mirelo-ani build` do.

#include <QString>

#include "anifile/ani_file.h"
#include "document/save_outcome.h"

namespace mirelo {

// Builds the file and writes it atomically: the chosen file is either replaced whole or left exactly as it
// was, and no temporary file remains. The output's bare file name gives the name field.
SaveResult SaveAniFile(const QString& path, AnimationProject& project, BuildChoices choices);

}  // namespace mirelo
