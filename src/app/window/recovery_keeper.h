#pragma once

// Nothing lost on a crash or a kill: a few seconds after a change the project, with the pixels of pictures
// touched up and not yet written, is written to a recovery file under the user's data folder; a clean exit
// removes it, and the next start offers what a run that did not end cleanly left. Each running window holds
// one of a few numbered recovery files through a lock file, so two windows never write the same one, and a
// lock left by a killed run is taken over; a name a stranger holds is passed over (mirelo::RecoverySlot).
// Every recovery file no running window holds is offered at the start of any window, one after the other:
// the first restored goes into this window, each further one into a window of its own.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/dialogs/ui_dialogs.h"
#include "app/views/preview_timing.h"
#include "app/window/command_environment.h"
#include "app/window/document_commands.h"
#include "document/editing_document.h"
#include "document/recovery.h"

class RecoveryKeeper : public QObject {
 public:
  // `dataFolder` empty: AppLocalDataLocation; `timer` empty: a QTimer; `openWindow` empty: a new run of
  // the program restores a further recovery file.
  RecoveryKeeper(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env,
                 DocumentCommands& files, QString dataFolder, std::unique_ptr<OneShotTimer> timer,
                 std::function<void(const QString& recoveryFile)> openWindow, QObject* parent);

  // The recovery file of this run (empty when another running window holds every one), taken when first
  // needed (the offer at start, the first change), not before the window shows.
  const QString& Path() {
    TakeFile();
    return recovery_.Path();
  }
  OneShotTimer& Timer() { return *timer_; }
  // Offers the recovery files runs that did not end cleanly left; true when the user restored one here.
  bool Offer();
  // Restores, without asking, a recovery file another window offered and the user chose to restore.
  bool RestoreFile(const QString& path);
  // A clean exit leaves nothing to recover.
  void Remove();

 private:
  void TakeFile();
  QString Folder() const;
  void FollowChange();
  void Write();
  void RestoreWork(const mirelo::RecoveredWork& work);

  mirelo::EditingDocument& document_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  DocumentCommands& files_;
  QString dataFolder_;
  std::unique_ptr<OneShotTimer> timer_;
  std::function<void(const QString&)> openWindow_;
  mirelo::RecoverySlot recovery_;
  bool taken_ = false;
};
