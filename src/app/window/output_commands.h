#pragma once

// What the project is made into: the animation file (built from the picture files, the touched-up ones
// written first, asked about first when it passes one of the format's limits) and an exported GIF, WebP or
// APNG (the recorder `mirelo-ani render` uses, on the window's LCD size, so both give the same file for the
// same project). The export runs with a progress dialog that can be cancelled; it is written as the frames
// come and put in place only at the end, whole or not at all.

#include <QString>

#include "app/dialogs/ui_dialogs.h"
#include "app/window/command_environment.h"
#include "app/window/picture_writer.h"
#include "app/window/save_guard.h"
#include "document/editing_document.h"

class OutputCommands {
 public:
  OutputCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env, SaveGuard& guard,
                 PictureWriter& writer);

  void SaveAnimation();
  void ExportGif();

 private:
  bool MaySaveWithinLimits(const QString& path);
  QString ProposedGifPath() const;

  mirelo::EditingDocument& document_;
  mirelo::AnimationProject& project_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  SaveGuard& guard_;
  PictureWriter& writer_;
};
