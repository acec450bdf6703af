// Nothing lost on a crash or a kill: a few seconds after a change the project, with the pixels of pictures
// touched up and not yet written, is written to a recovery file under the user's data folder; a clean exit removes it,
// and the next start offers what a run that did not end cleanly left. Each running window holds one of a few numbered
// recovery files through a lock file, so two windows never write the same one, and a lock left by a killed run is taken
// over; a name a stranger holds is passed over (mirelo::RecoverySlot). Every recovery file no running window holds is
// offered at the start of any window, one after the other: the first restored goes into this window, each further one
// into a window of its own.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"
#include "document/recovery.h"

namespace {

constexpr int kRecoveryDelayMs = 3000;

// A new run of the program in the same language, restoring the recovery file.
void StartRecoveryWindow(const QString& recoveryFile) {
  QStringList arguments;
  const QStringList own = QCoreApplication::arguments();
  const qsizetype lang = own.indexOf(QStringLiteral("--lang"));
  if (lang > 0 && lang + 1 < own.size()) arguments << own[lang] << own[lang + 1];
  for (const QString& argument : own) {
    if (argument.startsWith(QStringLiteral("--lang="))) arguments << argument;
  }
  arguments << QStringLiteral("--recovery") << recoveryFile;
  QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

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
  const QString folder = RecoveryFolder();
  if (folder.isEmpty() || !QDir().mkpath(folder)) return;
  recovery_.Take(folder);
}

QString TFormMirelo::RecoveryFolder() const {
  return setup_.DataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                     : setup_.DataFolder;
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
  TakeRecoveryFile();
  // This window's own name first, then every other one no running window holds (a window killed
  // while another ran, or several killed at once).
  std::vector<mirelo::RecoverySlot> offers;
  if (!recovery_.Path().isEmpty() && QFileInfo::exists(recovery_.Path())) offers.push_back(std::move(recovery_));
  if (!RecoveryFolder().isEmpty()) {
    for (mirelo::RecoverySlot& left : mirelo::RecoverySlot::TakeLeftOver(RecoveryFolder())) {
      offers.push_back(std::move(left));
    }
  }
  bool restored = false;
  for (mirelo::RecoverySlot& offer : offers) {
    const QString path = offer.Path();
    QString error;
    const std::optional<mirelo::RecoveredWork> work = mirelo::ReadRecoveryFile(path, error);
    if (!work) {
      dialogs_.ShowMessage(this, RecoveryUnreadableMessage(error));
      QFile::remove(path);
      continue;
    }
    const QString when = QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The name is the file's text: shown as the command line shows it, never raw.
    if (!dialogs_.AskRestoreRecovery(this, ShownText(work->Name), when)) {
      QFile::remove(path);
      continue;
    }
    if (restored) {
      offer = mirelo::RecoverySlot();  // let go, for the window that restores it
      if (setup_.OpenRecoveryWindow) {
        setup_.OpenRecoveryWindow(path);
      } else {
        StartRecoveryWindow(path);
      }
      continue;
    }
    // This window writes its work where the restored work was; the name it held unused is let go.
    recovery_ = std::move(offer);
    RestoreWork(*work);
    restored = true;
  }
  // Declined or unreadable, this window's own name stays its own.
  if (!restored && recovery_.Path().isEmpty() && !offers.empty()) recovery_ = std::move(offers.front());
  if (recovery_.Path().isEmpty()) recoveryTaken_ = false;
  return restored;
}

bool TFormMirelo::RestoreRecoveryFile(const QString& path) {
  recoveryTaken_ = true;
  if (!recovery_.TakeExactly(path)) {
    recoveryTaken_ = false;
    return false;
  }
  QString error;
  const std::optional<mirelo::RecoveredWork> work = mirelo::ReadRecoveryFile(path, error);
  if (!work) {
    dialogs_.ShowMessage(this, RecoveryUnreadableMessage(error));
    RemoveRecovery();
    return false;
  }
  RestoreWork(*work);
  return true;
}

void TFormMirelo::RestoreWork(const mirelo::RecoveredWork& work) {
  ShowState(work.Loaded.State);
  BeginDocument(work.ProjectPath, work.AnimationPath, ShownText(work.Name));
  for (const mirelo::PixelEdit& picture : work.Pictures) edits_.Recovered(picture.File, picture.Picture);
  if (!work.Pictures.empty()) ShowCurrentPic(EmptySlot::ShowRecord);
  // The restored work is not what its file holds; it stays in the recovery file until it is saved.
  undo_->resetClean();
  UpdateTitle();
  ReportNotTaken(work.Loaded);
}
