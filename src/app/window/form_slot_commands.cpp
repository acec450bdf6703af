// The slot commands of the edit menu and the slot buttons' context menu, and what dropping files or a
// slot button on a slot button does. Each change is one undo step and stops the preview first.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"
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
  return check != BitmapCheck::NotBmp && check != BitmapCheck::NotMonochrome && check != BitmapCheck::TooWide &&
         check != BitmapCheck::TooTall;
}

}  // namespace

void TFormMirelo::UpdateSlotActions() {
  Action(EditorCommand::SwapPrevious)->setEnabled(project_.CurrentPic > 0);
  Action(EditorCommand::SwapNext)->setEnabled(project_.CurrentPic < mirelo::kSlotCount - 1);
  Action(EditorCommand::PasteMotion)->setEnabled(document_->HasCopiedMotion());
  UpdateSlotOrderActions();
}

// The slot is emptied as a reset empties every slot: no picture, the default settings.
void TFormMirelo::ClearSlot() {
  StepScope step(*this, StepId::ClearSlot);
  StopPreview();
  document_->ClearSlot(project_.CurrentPic);
  ShowCurrentPic();
}

void TFormMirelo::SwapWithPrevious() {
  if (project_.CurrentPic > 0) SwapSlots(project_.CurrentPic, project_.CurrentPic - 1);
}

void TFormMirelo::SwapWithNext() {
  if (project_.CurrentPic < mirelo::kSlotCount - 1) SwapSlots(project_.CurrentPic, project_.CurrentPic + 1);
}

void TFormMirelo::SwapSlots(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= mirelo::kSlotCount || to >= mirelo::kSlotCount) return;
  StepScope step(*this, StepId::SwapSlots);
  StopPreview();
  document_->SwapSlots(from, to);
  pictures_->SpeedButtonPic[to]->setChecked(true);
  ShowCurrentPic();
}

void TFormMirelo::CopyMotion() {
  document_->CopyMotion(project_.CurrentPic);
  UpdateSlotActions();
}

// The pasted record is shown as an edit shows it: an empty slot keeps it until another slot is selected.
void TFormMirelo::PasteMotion() {
  if (!document_->HasCopiedMotion()) return;
  StepScope step(*this, StepId::PasteMotion);
  StopPreview();
  document_->PasteMotion(project_.CurrentPic);
  ShowSlotSettings(Current());
}

QMenu* TFormMirelo::PrepareSlotMenu(int slot) {
  pictures_->SpeedButtonPic[slot]->setChecked(true);
  SpeedButtonPicClick(slot);
  return slotMenu_;
}

void TFormMirelo::DropFiles(int slot, const QStringList& paths) {
  if (paths.isEmpty()) return;
  if (IsDocument(paths.first())) {
    OpenDropped(paths.first());
    return;
  }
  if (!IsLoadableBitmap(paths.first())) {
    // A picture of another kind goes through the import's conversion, the files after it with it.
    ImportPictures(slot, paths);
    return;
  }
  StepScope step(*this, StepId::LoadPictures);
  StopPreview();
  std::vector<mirelo::PictureLoad> loads;
  for (const QString& path : paths) loads.emplace_back(path);
  const mirelo::LoadedPictures loaded = document_->LoadPictures(slot, loads);
  ShowLoaded(loaded);
  ShowCurrentPic();
  // The load command stays on the last slot: the files after it are left out.
  const int left = static_cast<int>(paths.size()) - loaded.Loaded;
  if (loaded.Refused == mirelo::BitmapCheck::Accepted && left > 0) dialogs_.ShowMessage(this, NoSlotLeftMessage(left));
}

void TFormMirelo::OpenDropped(const QString& path) {
  if (MaySaveChanges()) OpenDocument(path);
}

// A document is opened; pictures dropped beside the slot buttons go to the current slot as on its button.
void TFormMirelo::dragEnterEvent(QDragEnterEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (!files.isEmpty() && (IsDocument(files.first()) || mirelo::ImportReads(files.first()))) {
    event->acceptProposedAction();
    return;
  }
  event->ignore();
}

void TFormMirelo::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  if (IsDocument(files.first())) {
    event->acceptProposedAction();
    OpenDropped(files.first());
    return;
  }
  if (!mirelo::ImportReads(files.first())) return;
  event->acceptProposedAction();
  DropFiles(project_.CurrentPic, files);
}
