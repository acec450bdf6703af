#pragma once

// Motion presets and marquee text: the preset dialog shows what a preset on the current slot (or on the
// group it belongs to, edited as a whole) compiles into, and the document sets the chain down as one undo
// step; marquee text's pictures are written beside the name chosen for the text picture and set down from
// the current slot on, also as one step.

#include <QString>

#include "app/dialogs/ui_dialogs.h"
#include "app/window/command_environment.h"
#include "document/editing_document.h"

class PresetCommands {
 public:
  PresetCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env);

  void ApplyMotionPreset();
  // The text of `settings` as a marquee, its pictures written as `path` with -01, -02 ... before the suffix.
  void AddMarqueeText(const mirelo::TextPictureSettings& settings, const QString& path);

 private:
  mirelo::EditingDocument& document_;
  mirelo::AnimationProject& project_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
};
