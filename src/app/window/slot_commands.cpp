/*
 * Runs the commands that act on whole slots and routes dropped files by the first path: a project
 * or animation file is opened, a loadable bitmap goes into the slots, and a picture of another
 * kind goes to the import. The commands that change the document open a StepScope, stop the
 * preview, make the change and then refresh the window from the document. The scope is a local, so
 * its destructor runs after that refresh and closes the step last. Both neighbour swaps end in
 * SwapSlots, and pictures dropped on the window end in DropFiles.
 */
#include "app/window/slot_commands.h"

#include <QFileInfo>

#include "app/texts/editor_texts.h"
#include "app/window/step_scope.h"
#include "bmp/mono_bitmap.h"
#include "document/paths.h"
#include "document/picture_import.h"
#include "document/project_file.h"

namespace {

bool IsDocument(const QString& path) { return mirelo::IsProjectFileName(path) || mirelo::IsAnimationFileName(path); }

// Anything but a picture of another kind, or one too large: a 1-bit BMP the load command admits, or one
// whose refusal it explains (a damaged one), or a file it says nothing of (empty, unreadable).
bool IsLoadableBitmap(const QString& path) {
  using mirelo::BitmapCheck;
  const BitmapCheck check = mirelo::CheckMonoBitmap(mirelo::ToFsPath(QFileInfo(path).absoluteFilePath())).Check;
  // An 8-bit BMP gives NotMonochrome and so goes to the import, while a 1-bit one cut short gives
  // Truncated and stays here, so that the load itself reports it.
  return check != BitmapCheck::NotBmp && check != BitmapCheck::NotMonochrome && check != BitmapCheck::TooWide &&
         check != BitmapCheck::TooTall;
}

}  // namespace

SlotCommands::SlotCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env,
                           ImportCommands& import, DocumentCommands& files)
    : document_(document), project_(document.Project()), dialogs_(dialogs), env_(env), import_(import), files_(files) {}

void SlotCommands::Reset() {
  StepScope step(document_, env_, StepId::Reset);
  env_.StopPreview();
  document_.Reset();
  env_.CheckSlotButton(0);
  env_.ShowCurrentPic();
}

void SlotCommands::ClearSlot() {
  StepScope step(document_, env_, StepId::ClearSlot);
  env_.StopPreview();
  document_.ClearSlot(project_.CurrentPic);
  env_.ShowCurrentPic();
}

void SlotCommands::SwapWithPrevious() {
  if (project_.CurrentPic > 0) SwapSlots(project_.CurrentPic, project_.CurrentPic - 1);
}

void SlotCommands::SwapWithNext() {
  if (project_.CurrentPic < mirelo::kSlotCount - 1) SwapSlots(project_.CurrentPic, project_.CurrentPic + 1);
}

void SlotCommands::SwapSlots(int from, int to) {
  // Tested before the scope opens, so a swap that would change nothing leaves no undo step and
  // lets the preview run on.
  if (from == to || from < 0 || to < 0 || from >= mirelo::kSlotCount || to >= mirelo::kSlotCount) return;
  StepScope step(document_, env_, StepId::SwapSlots);
  env_.StopPreview();
  document_.SwapSlots(from, to);
  env_.CheckSlotButton(to);
  env_.ShowCurrentPic();
}

void SlotCommands::CopyMotion() {
  // The project is not changed, so there is no step and the preview is not stopped. The actions
  // are refreshed because PasteMotion works only once a motion has been copied.
  document_.CopyMotion(project_.CurrentPic);
  env_.UpdateSlotActions();
}

void SlotCommands::PasteMotion() {
  if (!document_.HasCopiedMotion()) return;
  StepScope step(document_, env_, StepId::PasteMotion);
  env_.StopPreview();
  document_.PasteMotion(project_.CurrentPic);
  env_.ShowSlotSettings();
}

void SlotCommands::DropFiles(int slot, const QStringList& paths) {
  if (paths.isEmpty()) return;
  // Only the first path decides; a project file further down the list is not looked for here.
  if (IsDocument(paths.first())) {
    files_.OpenDropped(paths.first());
    return;
  }
  if (!IsLoadableBitmap(paths.first())) {
    // A picture of another kind goes through the import's conversion, the files after it with it.
    import_.ImportPictures(slot, paths);
    return;
  }
  StepScope step(document_, env_, StepId::LoadPictures);
  env_.StopPreview();
  std::vector<mirelo::PictureLoad> loads;
  for (const QString& path : paths) loads.emplace_back(path);
  const mirelo::LoadedPictures loaded = document_.LoadPictures(slot, loads);
  import_.ShowLoaded(loaded);
  env_.ShowCurrentPic();
  // The load command stays on the last slot: the files after it are left out.
  const int left = static_cast<int>(paths.size()) - loaded.Loaded;
  // Five files dropped on index 17 of 20 slots fill 17, 18 and 19, which leaves 2. After a refusal
  // the rest were left out for that reason, not for want of slots, so this message is not shown.
  if (loaded.Refused == mirelo::BitmapCheck::Accepted && left > 0)
    dialogs_.ShowMessage(env_.DialogParent(), NoSlotLeftMessage(left));
}

bool SlotCommands::TakesWindowDrop(const QStringList& files) {
  // Asks the same two questions as DropOnWindow; change them together, or a drop is accepted and
  // then ignored.
  return !files.isEmpty() && (IsDocument(files.first()) || mirelo::ImportReads(files.first()));
}

void SlotCommands::DropOnWindow(const QStringList& files) {
  if (files.isEmpty()) return;
  if (IsDocument(files.first())) {
    files_.OpenDropped(files.first());
    return;
  }
  if (mirelo::ImportReads(files.first())) DropFiles(project_.CurrentPic, files);
}
