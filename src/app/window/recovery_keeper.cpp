#include "app/window/recovery_keeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "app/texts/editor_texts.h"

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

RecoveryKeeper::RecoveryKeeper(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env,
                               DocumentCommands& files, QString dataFolder, std::unique_ptr<OneShotTimer> timer,
                               std::function<void(const QString& recoveryFile)> openWindow, QObject* parent)
    : QObject(parent),
      document_(document),
      dialogs_(dialogs),
      env_(env),
      files_(files),
      dataFolder_(std::move(dataFolder)),
      timer_(timer ? std::move(timer)
                   : std::make_unique<QtOneShotTimer>(env_.DialogParent(), QStringLiteral("TimerRecovery"))),
      openWindow_(std::move(openWindow)) {
  timer_->OnTimeout = [this] { Write(); };
  QUndoStack* undo = &document_.UndoStack();
  connect(undo, &QUndoStack::indexChanged, this, &RecoveryKeeper::FollowChange);
  connect(undo, &QUndoStack::cleanChanged, this, &RecoveryKeeper::FollowChange);
}

void RecoveryKeeper::TakeFile() {
  if (std::exchange(taken_, true)) return;
  const QString folder = Folder();
  if (folder.isEmpty() || !QDir().mkpath(folder)) return;
  recovery_.Take(folder);
}

QString RecoveryKeeper::Folder() const {
  return dataFolder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) : dataFolder_;
}

void RecoveryKeeper::FollowChange() {
  if (Path().isEmpty()) return;
  if (!document_.Modified()) {
    Remove();
    return;
  }
  if (!timer_->IsActive()) timer_->Start(kRecoveryDelayMs);
}

void RecoveryKeeper::Write() {
  if (!document_.Modified()) return;
  // A stranger that took the name meanwhile (a folder, a link) is left alone: the work goes to another.
  if (!recovery_.StillFit()) return;
  // A failure here is no reason to interrupt the user; the next change tries again.
  document_.WriteRecovery(Path());
}

void RecoveryKeeper::Remove() {
  timer_->Stop();
  if (!Path().isEmpty()) QFile::remove(Path());
}

bool RecoveryKeeper::Offer() {
  TakeFile();
  // This window's own name first, then every other one no running window holds (a window killed
  // while another ran, or several killed at once).
  std::vector<mirelo::RecoverySlot> offers;
  if (!recovery_.Path().isEmpty() && QFileInfo::exists(recovery_.Path())) offers.push_back(std::move(recovery_));
  if (!Folder().isEmpty()) {
    for (mirelo::RecoverySlot& left : mirelo::RecoverySlot::TakeLeftOver(Folder())) {
      offers.push_back(std::move(left));
    }
  }
  bool restored = false;
  for (mirelo::RecoverySlot& offer : offers) {
    const QString path = offer.Path();
    QString error;
    const std::optional<mirelo::RecoveredWork> work = mirelo::ReadRecoveryFile(path, error);
    if (!work) {
      dialogs_.ShowMessage(env_.DialogParent(), RecoveryUnreadableMessage(error));
      QFile::remove(path);
      continue;
    }
    const QString when = QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The name is the file's text: shown as the command line shows it, never raw.
    if (!dialogs_.AskRestoreRecovery(env_.DialogParent(), ShownText(work->Name), when)) {
      QFile::remove(path);
      continue;
    }
    if (restored) {
      offer = mirelo::RecoverySlot();  // let go, for the window that restores it
      if (openWindow_) {
        openWindow_(path);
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
  if (recovery_.Path().isEmpty()) taken_ = false;
  return restored;
}

bool RecoveryKeeper::RestoreFile(const QString& path) {
  taken_ = true;
  if (!recovery_.TakeExactly(path)) {
    taken_ = false;
    return false;
  }
  QString error;
  const std::optional<mirelo::RecoveredWork> work = mirelo::ReadRecoveryFile(path, error);
  if (!work) {
    dialogs_.ShowMessage(env_.DialogParent(), RecoveryUnreadableMessage(error));
    Remove();
    return false;
  }
  RestoreWork(*work);
  return true;
}

void RecoveryKeeper::RestoreWork(const mirelo::RecoveredWork& work) {
  env_.ShowState(work.Loaded.State);
  files_.BeginDocument(work.ProjectPath, work.AnimationPath, ShownText(work.Name));
  for (const mirelo::PixelEdit& picture : work.Pictures) document_.Edits().Recovered(picture.File, picture.Picture);
  if (!work.Pictures.empty()) env_.ShowCurrentRecord();
  // The restored work is not what its file holds; it stays in the recovery file until it is saved.
  document_.UndoStack().resetClean();
  env_.UpdateTitle();
  files_.ReportNotTaken(work.Loaded);
}
