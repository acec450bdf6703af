/*
 * Opens the output, builds the animation in memory, then writes and commits it; a build error
 * returns before anything is written or committed.
 */
#include "document/ani_save.h"

#include <QFileInfo>

#include "document/file_io.h"

namespace mirelo {

SaveResult SaveAniFile(const QString& path, AnimationProject& project, BuildChoices choices) {
  AtomicFile file(path);
  if (!file.Open()) return file.Result();
  // choices is a copy, so the caller's FileName stays as it was.
  choices.FileName = QFileInfo(path).fileName().toStdString();
  const BuildResult built = BuildAniFile(project, choices);
  switch (built.Error) {
    case BuildError::None:
      break;
    case BuildError::NoModel:
      return {SaveOutcome::NoModel, {}, -1};
    case BuildError::NoPictures:
      return {SaveOutcome::NoPictures, {}, -1};
    case BuildError::InputUnreadable:
      return {SaveOutcome::InputUnreadable, {}, built.FailedSlot};
  }
  if (file.Write(built.Bytes)) file.Commit();
  return file.Result();
}

}  // namespace mirelo
