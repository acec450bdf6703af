#pragma once

// The recovery file: the project as the window holds it, with its project file, its animation file and
// the name its title shows, written a few seconds after a change so that a crash or a kill loses little.
// The project is the project file's description with every path absolute.

#include <QString>
#include <optional>

#include "document/project_file.h"

namespace mirelo {

struct RecoveredWork {
  LoadedProject Loaded;  // the project, each picture loaded again (a picture gone meanwhile is listed)
  QString ProjectPath;   // empty when the project had no file yet
  QString AnimationPath;
  QString Name;
};

// Written whole or not at all, as every file of the program.
SaveResult WriteRecoveryFile(const QString& path, const ProjectState& state, const QString& projectPath,
                             const QString& animationPath, const QString& name);

// Nothing when the file cannot be read or is not a recovery file (`error` says why).
std::optional<RecoveredWork> ReadRecoveryFile(const QString& path, QString& error);

}  // namespace mirelo
