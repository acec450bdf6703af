/*
 * Puts pictures with unsaved pixel edits through a single-picture save, which settles a target
 * path, has the document write it and refreshes the window. The walk over the slots stops at the
 * first cancelled or failed picture, and the pictures written before it stay written. A caller
 * that builds on the picture files has to give up its own save on false.
 */
#include "app/window/picture_writer.h"

#include "app/texts/editor_texts.h"
#include "document/paths.h"
#include "document/picture_save.h"

PictureWriter::PictureWriter(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env)
    : document_(document), dialogs_(dialogs), env_(env) {}

bool PictureWriter::SavePictureOf(int slot) {
  env_.StopPreview();
  const mirelo::AnimationProject& project = document_.Project();
  PictureEdits& edits = document_.Edits();
  if (!project.IsSlotUsed(slot)) return true;
  const std::filesystem::path file = project.PicFile[slot];
  if (!edits.Unsaved(file)) return true;
  const QString source = mirelo::FromFsPath(file);
  // Overwrite needs no assignment below because the target starts out as the source.
  QString target = source;
  if (!edits.MadeHere(file)) {
    const QString copy = mirelo::EditedCopyPath(source);
    switch (dialogs_.AskPictureSave(env_.DialogParent(), source, copy)) {
      case PictureSaveChoice::Copy:
        target = copy;
        break;
      case PictureSaveChoice::Overwrite:
        break;
      case PictureSaveChoice::Cancel:
        return false;
    }
    // An empty copy path is reported before the document is asked to write anything.
    if (target.isEmpty()) {
      dialogs_.ShowMessage(env_.DialogParent(), mirelo::SaveOutcomeMessage(mirelo::SaveOutcome::CannotCreate));
      return false;
    }
  }
  const mirelo::SaveResult saved = document_.SavePicture(slot, target);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(env_.DialogParent(), mirelo::SaveResultMessage(saved));
    return false;
  }
  env_.ShowCurrentRecord();
  env_.UpdateTitle();
  env_.AnnounceChange();  // the picture is saved now: the views that offer to save it no longer do
  return true;
}

bool PictureWriter::WriteUnsavedPictures() {
  for (int k : document_.SlotsWithUnsavedPictures()) {
    if (!SavePictureOf(k)) return false;
  }
  return true;
}
