#pragma once

// The recovery file: the project as the window holds it, with its project file, its animation file, the
// name its title shows and the pixels of pictures touched up and not yet written, written a few seconds
// after a change so that a crash or a kill loses little. The project is the project file's description
// with every path absolute.

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "document/project_file.h"

class QLockFile;

namespace mirelo {

// A picture's pixels as edited in memory, not as its file has them.
struct PixelEdit {
  std::filesystem::path File;
  MonoImage Picture;
};

struct RecoveredWork {
  LoadedProject Loaded;  // the project, each picture loaded again (a picture gone meanwhile is listed)
  QString ProjectPath;   // empty when the project had no file yet, or its path is dropped (Loaded.Dropped)
  QString AnimationPath;
  QString Name;
  std::vector<PixelEdit> Pictures;
};

// Written whole or not at all, as every file of the program.
SaveResult WriteRecoveryFile(const QString& path, const ProjectState& state, const QString& projectPath,
                             const QString& animationPath, const QString& name,
                             const std::vector<PixelEdit>& pictures = {});

// Nothing when the file cannot be read or is not a recovery file (`error` says why), or holds a value
// longer than any path. Its project and animation files are proposals (ProposedDocument): one that is
// not taken is listed in Loaded.Dropped.
std::optional<RecoveredWork> ReadRecoveryFile(const QString& path, QString& error);

// One of the few numbered recovery files of a folder, held through its lock file for the holder's whole
// life, so that two windows never write the same one; a lock left by a killed run is taken over. A name
// that a stranger holds (a folder, a link, anything but a file this user may read and replace) is passed
// over: it could neither be offered nor written, and would silently end recovery.
class RecoverySlot {
 public:
  static constexpr int kCount = 8;
  RecoverySlot();
  ~RecoverySlot();
  RecoverySlot(const RecoverySlot&) = delete;
  RecoverySlot& operator=(const RecoverySlot&) = delete;
  RecoverySlot(RecoverySlot&&) noexcept;
  RecoverySlot& operator=(RecoverySlot&&) noexcept;

  // Takes the first free name in `folder`; false when none is left, and Path() is empty.
  bool Take(const QString& folder);
  // Takes the name `path` (one of a folder's numbered recovery files) when no running window holds it.
  bool TakeExactly(const QString& path);
  // Every recovery file of `folder` that no running window holds: the work of windows that did not end
  // cleanly, each held until its slot is dropped so that two windows starting at once never offer the
  // same one. The slots the caller holds itself are not among them.
  static std::vector<RecoverySlot> TakeLeftOver(const QString& folder);
  // Keeps the name while it is fit to write, moves on to the next free one when a stranger took it
  // meanwhile; false when none is left.
  bool StillFit();
  const QString& Path() const { return path_; }

 private:
  bool TakeFrom(int first);
  bool TakeNumber(int n);

  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  QString path_;
};

}  // namespace mirelo
