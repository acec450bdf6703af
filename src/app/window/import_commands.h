#pragma once

// Pictures into slots: the load command (1-bit BMPs through its check), the import of pictures of any kind
// and of a video's frames (decoded away from the window's thread, converted in the conversion dialog,
// written as 1-bit BMPs and loaded), and text pictures. Each is one undo step; a cancel at any point leaves
// the project and the disk as they were. One import at a time: while one runs (its decoding keeps the
// window's events going) the import command is disabled and another is refused.

#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/dialogs/import_sources.h"
#include "app/dialogs/ui_dialogs.h"
#include "app/window/command_environment.h"
#include "app/window/save_guard.h"
#include "document/editing_document.h"

class ImportCommands {
 public:
  ImportCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env, SaveGuard& guard);

  // The load command: a 1-bit BMP chosen in the open dialog into the current slot, the next slot shown.
  void LoadPicture();
  // The load command after its dialog: the check, the slot filled, the next slot shown. A picture the
  // import takes is offered to it.
  void LoadAndMoveOn(const QString& chosen, const std::optional<mirelo::PictureOrigin>& origin = std::nullopt);
  // Says why a picture was refused, and checks the slot that is current now; false when none was loaded.
  bool ShowLoaded(const mirelo::LoadedPictures& loaded);

  // Pictures of any kind into the current slot, asked for in the open dialog.
  void ImportPicture();
  // `paths` (asked for when empty) into `slot` and the following slots; a single video through the video
  // dialog.
  void ImportPictures(int slot, QStringList paths);
  // A video's frames into `slot` and the following ones: the range and the count in the video dialog,
  // then the conversion dialog, as an animation's frames.
  void ImportVideo(int slot, const QString& path);
  // The decoded pictures through the conversion dialog, written and loaded from `slot` on; frames past
  // the last slot counted in a message with `framesPastRoom` more. Each slot keeps what its picture was
  // converted from (a video's frames, `video` their pick), so that it can be converted again.
  void ConvertAndLoad(int slot, const ImportSources& sources, int framesPastRoom,
                      const mirelo::VideoRequest* video = nullptr);
  // A picture of text, saved and loaded into the current slot as an import is.
  void TextPicture();

 private:
  void LoadFrames(int slot, const std::vector<ImportFrame>& frames, const ImportSources& sources, const QDir& folder,
                  const QStringList& names, const std::vector<mirelo::PictureOrigin>& origins);

  mirelo::EditingDocument& document_;
  mirelo::AnimationProject& project_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  SaveGuard& guard_;
  bool importing_ = false;
};
