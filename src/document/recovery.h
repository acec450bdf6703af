#pragma once

// The recovery file: the project as the window holds it, with its project file, its animation file, the
// name its title shows and the pixels of pictures touched up and not yet written, written a few seconds
// after a change so that a crash or a kill loses little. The project is the project file's description
// with every path absolute.

#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "document/project_file.h"

namespace mirelo {

// A picture's pixels as edited in memory, not as its file has them.
struct PixelEdit {
  std::filesystem::path File;
  MonoImage Picture;
};

struct RecoveredWork {
  LoadedProject Loaded;  // the project, each picture loaded again (a picture gone meanwhile is listed)
  QString ProjectPath;   // empty when the project had no file yet
  QString AnimationPath;
  QString Name;
  std::vector<PixelEdit> Pictures;
};

// Written whole or not at all, as every file of the program.
SaveResult WriteRecoveryFile(const QString& path, const ProjectState& state, const QString& projectPath,
                             const QString& animationPath, const QString& name,
                             const std::vector<PixelEdit>& pictures = {});

// Nothing when the file cannot be read or is not a recovery file (`error` says why).
std::optional<RecoveredWork> ReadRecoveryFile(const QString& path, QString& error);

}  // namespace mirelo
