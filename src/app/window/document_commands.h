#pragma once

// The project as a document: new, open (a project file, or an animation file whose pictures are written
// as 1-bit BMPs into a folder of their own), save and save as, locating missing pictures, the recently used
// files, and the question before changes would be lost.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/dialogs/ui_dialogs.h"
#include "app/window/command_environment.h"
#include "app/window/import_commands.h"
#include "app/window/picture_writer.h"
#include "app/window/save_guard.h"
#include "document/editing_document.h"

class QMenu;

class DocumentCommands {
 public:
  // `settingsFile` empty: the program's own settings of the user.
  DocumentCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env, SaveGuard& guard,
                   PictureWriter& writer, ImportCommands& import, const QString& settingsFile);

  // Each that replaces the project first asks to save its changes.
  void NewProject();
  void OpenFile();
  bool SaveProject();
  bool SaveProjectAs();
  // Opens a project file or an animation file without asking; false when it was refused. A picture comes
  // in through the import, into the current slot.
  bool OpenDocument(const QString& path);
  // Opens a dropped project or animation file, asking to save changes first.
  void OpenDropped(const QString& path);
  // Looks for the missing pictures where the user points: one undo step.
  void LocatePictures();
  // Saves the changes when the user wants to; false when the user cancels or the save fails.
  bool MaySaveChanges();

  // The window now holds a document as its file has it: no step to undo, nothing modified.
  void BeginDocument(const QString& projectPath, const QString& animationPath, const QString& name);
  // One message for what an opened or restored file held that the window did not take.
  void ReportNotTaken(const mirelo::LoadedProject& loaded);

  // The files opened or saved last, the latest first; the menu that offers them, filled as it opens.
  QStringList RecentFiles() const;
  void FillRecentMenu(QMenu* menu);

 private:
  bool WriteProject(const QString& path);
  bool OpenProjectDocument(const QString& path);
  bool OpenAniDocument(const QString& path);
  void AddRecent(const QString& path);
  void OpenRecent(const QString& path);

  mirelo::EditingDocument& document_;
  mirelo::AnimationProject& project_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  SaveGuard& guard_;
  PictureWriter& writer_;
  ImportCommands& import_;
  std::unique_ptr<QSettings> settings_;

 public:
  // The user's settings, which the views remember things in too.
  QSettings& Settings() { return *settings_; }
};
