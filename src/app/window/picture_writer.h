#pragma once

// Writes pictures touched up in the enlarged view: over a picture made here, else as a copy beside it
// unless the user chooses to write over it; the slot then uses the written file. The saves that build on
// the picture files (the project, the animation) write them first.

#include "app/dialogs/ui_dialogs.h"
#include "app/window/command_environment.h"
#include "document/editing_document.h"

class PictureWriter {
 public:
  PictureWriter(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env);

  // False when cancelled or failed; true when there was nothing to write.
  bool SavePictureOf(int slot);
  // Each used slot's picture with unsaved pixel edits; false when one was cancelled or failed.
  bool WriteUnsavedPictures();

 private:
  mirelo::EditingDocument& document_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
};
