#pragma once

// What every save asks before it writes: never over a file the project reads (its project file, its
// pictures), and never over an existing file this window did not open or save as unless the user says so.

#include <QString>
#include <QStringList>

#include "app/dialogs/ui_dialogs.h"
#include "app/window/command_environment.h"
#include "document/editing_document.h"
#include "document/proposals.h"

class SaveGuard {
 public:
  SaveGuard(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env);

  // Shows why and gives true when `path` is one of the project's inputs or of `more`: its project file
  // (unless left out) and the pictures of the used slots.
  bool RefuseOverInput(const QString& path, bool withProjectFile, const QStringList& more = {});
  // True when the user lets a save write `path`: asked when it replaces a file this window did not open or
  // save as.
  bool MayReplace(const QString& path);
  // A file this window opened or saved as: a later save replaces it unasked.
  void Remember(const QString& path) { sessionFiles_.Add(path); }
  // The slots whose picture is missing, one line each.
  QStringList MissingPictureLines() const;

 private:
  QStringList ProjectInputs(bool withProjectFile) const;

  mirelo::EditingDocument& document_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  mirelo::SessionFiles sessionFiles_;
};
