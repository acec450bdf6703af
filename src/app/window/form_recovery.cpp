// Nothing lost on a crash or a kill: a few seconds after a change the project, with the pixels of pictures
// touched up and not yet written, is written to a recovery file under the user's data folder; a clean exit removes it,
// and the next start offers what a run that did not end cleanly left. Each running window holds one of a few numbered
// recovery files through a lock file, so two windows never write the same one, and a lock left by a killed run is taken
// over; a name a stranger holds is passed over (mirelo::RecoverySlot).

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"
#include "document/recovery.h"

namespace {

constexpr int kRecoveryDelayMs = 3000;

}  // namespace

void TFormMirelo::SetUpRecovery() {
  recoveryTimer_ = setup_.RecoveryTimer ? std::move(setup_.RecoveryTimer)
                                        : std::make_unique<QtOneShotTimer>(this, QStringLiteral("TimerRecovery"));
  recoveryTimer_->OnTimeout = [this] { WriteRecovery(); };
  connect(undo_, &QUndoStack::indexChanged, this, &TFormMirelo::RecoveryFollowsChange);
  connect(undo_, &QUndoStack::cleanChanged, this, &TFormMirelo::RecoveryFollowsChange);
}

// The recovery file is taken when first needed (the offer at start, the first change), not before the
// window shows.
void TFormMirelo::TakeRecoveryFile() {
  if (std::exchange(recoveryTaken_, true)) return;
  const QString folder = setup_.DataFolder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                             : setup_.DataFolder;
  if (folder.isEmpty() || !QDir().mkpath(folder)) return;
  recovery_.Take(folder);
}

void TFormMirelo::RecoveryFollowsChange() {
  if (RecoveryPath().isEmpty()) return;
  if (!document_->Modified()) {
    RemoveRecovery();
    return;
  }
  if (!recoveryTimer_->IsActive()) recoveryTimer_->Start(kRecoveryDelayMs);
}

void TFormMirelo::WriteRecovery() {
  if (!document_->Modified()) return;
  // A stranger that took the name meanwhile (a folder, a link) is left alone: the work goes to another.
  if (!recovery_.StillFit()) return;
  // A failure here is no reason to interrupt the user; the next change tries again.
  document_->WriteRecovery(RecoveryPath());
}

void TFormMirelo::RemoveRecovery() {
  recoveryTimer_->Stop();
  if (!RecoveryPath().isEmpty()) QFile::remove(RecoveryPath());
}

bool TFormMirelo::OfferRecovery() {
  if (RecoveryPath().isEmpty() || !QFileInfo::exists(RecoveryPath())) return false;
  QString error;
  const std::optional<mirelo::RecoveredWork> work = mirelo::ReadRecoveryFile(RecoveryPath(), error);
  if (!work) {
    dialogs_.ShowMessage(this, RecoveryUnreadableMessage(error));
    RemoveRecovery();
    return false;
  }
  const QString when = QFileInfo(RecoveryPath()).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // The name is the file's text: shown as the command line shows it, never raw.
  const QString name = ShownText(work->Name);
  if (!dialogs_.AskRestoreRecovery(this, name, when)) {
    RemoveRecovery();
    return false;
  }
  ShowState(work->Loaded.State);
  BeginDocument(work->ProjectPath, work->AnimationPath, name);
  for (const mirelo::PixelEdit& picture : work->Pictures) edits_.Recovered(picture.File, picture.Picture);
  if (!work->Pictures.empty()) ShowCurrentPic(EmptySlot::ShowRecord);
  // The restored work is not what its file holds; it stays in the recovery file until it is saved.
  undo_->resetClean();
  UpdateTitle();
  ReportNotTaken(work->Loaded);
  return true;
}
