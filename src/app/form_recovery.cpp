// Nothing lost on a crash or a kill: a few seconds after a change the project is written to a recovery
// file under the user's data folder; a clean exit removes it, and the next start offers what a run that
// did not end cleanly left. Each running window holds one of a few numbered recovery files through a lock
// file, so two windows never write the same one, and a lock left by a killed run is taken over.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/editor_texts.h"
#include "app/form_mirelo.h"
#include "document/recovery.h"

namespace {

constexpr int kRecoveryDelayMs = 3000;
constexpr int kRecoveryFiles = 8;

}  // namespace

void TFormMirelo::SetUpRecovery() {
  recoveryTimer_ = setup_.RecoveryTimer ? std::move(setup_.RecoveryTimer)
                                        : std::make_unique<QtOneShotTimer>(this, QStringLiteral("TimerRecovery"));
  recoveryTimer_->OnTimeout = [this] { WriteRecovery(); };
  const QString folder = setup_.DataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                                     : setup_.DataFolder;
  if (folder.isEmpty() || !QDir().mkpath(folder)) return;
  for (int n = 1; n <= kRecoveryFiles; ++n) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("recovery-%1.lock").arg(n)));
    lock->setStaleLockTime(0);  // held for the window's whole life; only a dead holder makes it stale
    if (!lock->tryLock(0)) continue;
    recoveryLock_ = std::move(lock);
    recoveryPath_ = QDir(folder).filePath(QStringLiteral("recovery-%1.json").arg(n));
    break;
  }
  connect(undo_, &QUndoStack::indexChanged, this, &TFormMirelo::RecoveryFollowsChange);
  connect(undo_, &QUndoStack::cleanChanged, this, &TFormMirelo::RecoveryFollowsChange);
}

void TFormMirelo::RecoveryFollowsChange() {
  if (recoveryPath_.isEmpty()) return;
  if (undo_->isClean()) {
    RemoveRecovery();
    return;
  }
  if (!recoveryTimer_->IsActive()) recoveryTimer_->Start(kRecoveryDelayMs);
}

void TFormMirelo::WriteRecovery() {
  if (recoveryPath_.isEmpty() || undo_->isClean()) return;
  // A failure here is no reason to interrupt the user; the next change tries again.
  mirelo::WriteRecoveryFile(recoveryPath_, State(), projectPath_, animationPath_, documentName_);
}

void TFormMirelo::RemoveRecovery() {
  recoveryTimer_->Stop();
  if (!recoveryPath_.isEmpty()) QFile::remove(recoveryPath_);
}

bool TFormMirelo::OfferRecovery() {
  if (recoveryPath_.isEmpty() || !QFileInfo::exists(recoveryPath_)) return false;
  QString error;
  const std::optional<mirelo::RecoveredWork> work = mirelo::ReadRecoveryFile(recoveryPath_, error);
  if (!work) {
    dialogs_.ShowMessage(this, RecoveryUnreadableMessage(error));
    RemoveRecovery();
    return false;
  }
  const QString when = QFileInfo(recoveryPath_).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!dialogs_.AskRestoreRecovery(this, work->Name, when)) {
    RemoveRecovery();
    return false;
  }
  ShowState(work->Loaded.State);
  BeginDocument(work->ProjectPath, work->AnimationPath, work->Name);
  // The restored work is not what its file holds; it stays in the recovery file until it is saved.
  undo_->resetClean();
  UpdateTitle();
  ReportSlotsNotLoaded(work->Loaded.Failures);
  return true;
}
