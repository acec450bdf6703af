#pragma once

#include <QString>

#include "anifile/ani_file.h"

enum class SaveOutcome {
  Saved,
  NoPictures,       // no used slot left when the file was built
  CannotCreate,     // the output (or its temporary file) cannot be created
  InputUnreadable,  // a picture could not be read
  WriteFailed,      // a write, the final flush or the rename failed
};

// Builds the file and writes it atomically: the chosen file is either replaced whole or left exactly
// as it was, and no temporary file remains.
SaveOutcome SaveAniFile(const QString& path, mirelo::AnimationProject& project, mirelo::BuildChoices choices);

// The message the window shows for a failed save; empty for Saved.
QString SaveOutcomeMessage(SaveOutcome outcome);
