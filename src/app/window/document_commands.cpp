/*
 * Carries out the commands that replace, open or save the project, and keeps the recent list in
 * the settings. A command that would lose changes goes through MaySaveChanges, which may itself
 * save; OpenDocument then picks a route by file name. Both open routes let the document take the
 * file first, then have the environment show it, and then enter the path with the guard and in the
 * recent list. A refusal returns before those steps, so the list names no file that failed to
 * open. Saving runs from SaveProject or SaveProjectAs into WriteProject, which writes touched-up
 * pictures before the project that names them.
 */
#include "app/window/document_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/texts/editor_texts.h"
#include "document/paths.h"
#include "document/picture_folder.h"
#include "document/picture_import.h"
#include "document/project_file.h"

namespace {

// Stays below ten so that the number FillRecentMenu puts after the ampersand is a single digit,
// and the whole number is the entry's key.
constexpr int kRecentCount = 8;
const QString kRecentKey = QStringLiteral("recentFiles");

// Unreadable and None share the text after the switch, so a failure that carries no particular
// problem still gets a reason.
QString ProblemText(const mirelo::SlotLoadFailure& f) {
  switch (f.Problem) {
    case mirelo::PictureProblem::Missing:
      return MissingFileReason();
    case mirelo::PictureProblem::NotRegularFile:
      return NotRegularFileReason();
    case mirelo::PictureProblem::Refused:
      return BitmapCheckText(f.Check);
    case mirelo::PictureProblem::Unreadable:
    case mirelo::PictureProblem::None:
      break;
  }
  return UnreadableFileReason();
}

}  // namespace

// The references are not owned and must outlive this object. project_ is bound once to the
// document's project, so it follows the document only while Project() keeps returning the same
// object.
DocumentCommands::DocumentCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env,
                                   SaveGuard& guard, PictureWriter& writer, ImportCommands& import,
                                   const QString& settingsFile)
    : document_(document),
      project_(document.Project()),
      dialogs_(dialogs),
      env_(env),
      guard_(guard),
      writer_(writer),
      import_(import),
      settings_(settingsFile.isEmpty() ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                                     QStringLiteral("mirelo"), QStringLiteral("mirelo"))
                                       : std::make_unique<QSettings>(settingsFile, QSettings::IniFormat)) {}

// Neither asks about changes nor shows a state: callers do both beforehand. The title is set last
// because Begin changes the name it shows.
void DocumentCommands::BeginDocument(const QString& projectPath, const QString& animationPath, const QString& name) {
  document_.Begin(projectPath, animationPath, name);
  env_.UpdateTitle();
}

// True means the caller may go on and replace the project. Choosing to save passes on the result
// of SaveProject, so a cancelled file dialog or a failed write stops the caller just as Cancel
// does.
bool DocumentCommands::MaySaveChanges() {
  // Pictures touched up and not yet written are unsaved work too, and the question names them.
  QStringList pictures;
  for (int k : document_.SlotsWithUnsavedPictures())
    pictures << QFileInfo(mirelo::FromFsPath(project_.PicFile[k])).fileName();
  if (document_.UndoStack().isClean() && pictures.isEmpty()) return true;
  // A document named P with a.bmp and b.bmp unwritten is asked about as "P、a.bmp、b.bmp"; without
  // such pictures it is plain "P".
  const QString name = pictures.isEmpty()
                           ? document_.Name()
                           : document_.Name() + QStringLiteral("、") + pictures.join(QStringLiteral("、"));
  switch (dialogs_.AskSaveChanges(env_.DialogParent(), name)) {
    case SaveChangesAnswer::Save:
      return SaveProject();
    case SaveChangesAnswer::Discard:
      return true;
    case SaveChangesAnswer::Cancel:
      break;
  }
  return false;
}

void DocumentCommands::NewProject() {
  if (!MaySaveChanges()) return;
  // The empty state is shown before BeginDocument, so that the new document begins from it with
  // nothing to undo.
  env_.ShowState(mirelo::ProjectState{});
  BeginDocument({}, {}, UntitledName());
}

void DocumentCommands::OpenFile() {
  if (!MaySaveChanges()) return;
  const QString path = dialogs_.GetOpenDocumentFileName(env_.DialogParent());
  if (!path.isEmpty()) OpenDocument(path);
}

// The order of the tests matters: a file that is neither an animation, a project nor a readable
// picture falls through to the project route, which tells the user why it is refused. The picture
// route returns true whatever became of the import.
bool DocumentCommands::OpenDocument(const QString& path) {
  if (mirelo::IsAnimationFileName(path)) return OpenAniDocument(path);
  // A picture named on the command line or dropped comes in through the import, into the current slot.
  if (!mirelo::IsProjectFileName(path) && mirelo::ImportReads(path)) {
    import_.ImportPictures(project_.CurrentPic, {QFileInfo(path).absoluteFilePath()});
    return true;
  }
  return OpenProjectDocument(path);
}

bool DocumentCommands::OpenProjectDocument(const QString& path) {
  env_.StopPreview();
  mirelo::DescriptionError error;
  const std::optional<mirelo::LoadedProject> loaded = document_.OpenProject(path, error);
  if (!loaded) {
    dialogs_.ShowMessage(env_.DialogParent(),
                         ProjectRefusedMessage(ShownText(QFileInfo(path).absoluteFilePath()), error.Text()));
    return false;
  }
  // Missing pictures keep their slots as the file has them: the project is not changed by opening it.
  env_.ShowDocument();
  env_.UpdateTitle();
  guard_.Remember(document_.ProjectPath());
  AddRecent(document_.ProjectPath());
  // Comes last, so the project is already on show and in the recent list while the message is up.
  ReportNotTaken(*loaded);
  return true;
}

void DocumentCommands::LocatePictures() {
  const std::vector<int> missing = document_.MissingSlots();
  if (missing.empty()) {
    dialogs_.ShowMessage(env_.DialogParent(), NoMissingPicturesMessage());
    return;
  }
  const QString place = dialogs_.GetPictureFolder(
      env_.DialogParent(), mirelo::FromFsPath(project_.PicFile[missing.front()]), LocatePicturesQuestion());
  if (place.isEmpty()) return;
  // The count in the closing message comes from this result, while the lines listed there are
  // fetched after the search and so name what is still missing.
  const std::vector<int> found = document_.LocateMissingPictures(place);
  env_.ShowCurrentRecord();
  env_.AnnounceChange();
  env_.UpdateTitle();
  dialogs_.ShowMessage(env_.DialogParent(),
                       LocatedPicturesMessage(static_cast<int>(found.size()), guard_.MissingPictureLines()));
}

// Gathers up to three paragraphs into one dialog and shows none when all were empty. The lines for
// missing pictures come from the guard rather than from `loaded`, so the document must already
// hold the loaded project.
void DocumentCommands::ReportNotTaken(const mirelo::LoadedProject& loaded) {
  QStringList parts;
  if (!loaded.Missing.empty()) parts << MissingPicturesMessage(guard_.MissingPictureLines());
  if (!loaded.Failures.empty()) {
    QStringList lines;
    for (const mirelo::SlotLoadFailure& f : loaded.Failures) {
      lines << SlotNotLoadedLine(f.Slot, ShownText(f.Path), ProblemText(f));
    }
    parts << SlotsNotLoadedMessage(lines);
  }
  if (!loaded.Dropped.empty()) {
    QStringList lines;
    for (const mirelo::DroppedValue& d : loaded.Dropped) {
      lines << DroppedValueLine(d.Key, ShownText(d.Value), ProposalProblemText(d.Problem));
    }
    parts << DroppedValuesMessage(lines);
  }
  if (!parts.isEmpty()) dialogs_.ShowMessage(env_.DialogParent(), parts.join(QStringLiteral("\n\n")));
}

bool DocumentCommands::SaveProject() {
  if (document_.ProjectPath().isEmpty()) return SaveProjectAs();
  // A project file named by a recovery file is only proposed: another file of that name is not replaced
  // unasked, and declining asks where to save instead.
  if (!guard_.MayReplace(document_.ProjectPath())) return SaveProjectAs();
  return WriteProject(document_.ProjectPath());
}

bool DocumentCommands::SaveProjectAs() {
  const QString path = dialogs_.GetSaveProjectFileName(env_.DialogParent(), document_.ProposedProjectPath());
  if (path.isEmpty()) return false;
  const QString file = QFileInfo(path).absoluteFilePath();
  // Checked on the absolute path, before any picture or project is written.
  if (guard_.RefuseOverInput(file, false)) return false;
  return WriteProject(file);
}

// Returns at the first failure: if the pictures cannot be written the project file is left alone,
// and if the project cannot be written the guard, the recent list and the title stay as they were.
bool DocumentCommands::WriteProject(const QString& path) {
  // The project names the picture files: touched-up pictures are written first, and a copy is named.
  if (!writer_.WriteUnsavedPictures()) return false;
  const mirelo::SaveResult saved = document_.SaveProject(path);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(env_.DialogParent(), SaveResultText(saved));
    return false;
  }
  guard_.Remember(document_.ProjectPath());
  AddRecent(document_.ProjectPath());
  env_.UpdateTitle();
  return true;
}

// The settings are a file like any other: an entry is only proposed, and taken when it names a project
// or an animation file by an absolute path.
QStringList DocumentCommands::RecentFiles() const {
  QStringList taken;
  for (const QString& entry : settings_->value(kRecentKey).toStringList()) {
    mirelo::ProposalProblem problem = mirelo::ProposalProblem::None;
    const std::optional<QString> path = mirelo::ProposedDocument(entry, mirelo::DocumentKind::Either, problem);
    // Refused and repeated entries do not count towards the limit. Of ten entries where the second
    // is refused and the third repeats the first, the first and the last seven are taken, eight in
    // all.
    if (path && !taken.contains(*path)) taken << *path;
    if (taken.size() == kRecentCount) break;
  }
  return taken;
}

// Moves a known path to the front instead of listing it twice. With eight other entries the list
// grows to nine and the oldest is dropped. Because it starts from RecentFiles, entries refused
// there vanish from the settings here.
void DocumentCommands::AddRecent(const QString& path) {
  QStringList recent = RecentFiles();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentCount) recent.removeLast();
  settings_->setValue(kRecentKey, recent);
  settings_->sync();
}

void DocumentCommands::FillRecentMenu(QMenu* menu) {
  menu->clear();
  const QStringList recent = RecentFiles();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    // The path is filled in last, so a percent sign followed by a digit in a file name is not
    // taken for a placeholder.
    QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ShownText(path)));
    // The path is captured by value because the list is local. The menu is the connection's
    // context, while `this` must live as long as the actions can be triggered.
    QObject::connect(action, &QAction::triggered, menu, [this, path] { OpenRecent(path); });
  }
  menu->setEnabled(!recent.isEmpty());
}

// The file is looked for before the question about changes, so an entry whose file is gone costs
// the user no needless answer.
void DocumentCommands::OpenRecent(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    QStringList recent = RecentFiles();
    recent.removeAll(path);
    settings_->setValue(kRecentKey, recent);
    dialogs_.ShowMessage(env_.DialogParent(), RecentFileGoneMessage(ShownText(path)));
    return;
  }
  if (MaySaveChanges()) OpenDocument(path);
}

// Reading, orientation and folder are settled before the document is touched, so giving up at any
// of these questions leaves the window and a running preview as they were.
bool DocumentCommands::OpenAniDocument(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  const QString name = QFileInfo(file).fileName();
  QString error;
  std::optional<mirelo::OpenedAni> opened = mirelo::OpenAniFile(file, std::nullopt, error);
  if (!opened) {
    dialogs_.ShowMessage(env_.DialogParent(), AniRefusedMessage(error));
    return false;
  }
  // The file does not record its orientation; when the blocks fit both, the user knows which it was.
  if (opened->Reading.OtherFitsToo) {
    const mirelo::Orientation own = mirelo::ImpliedOrientation(opened->Reading.Header.AniVer());
    const std::optional<mirelo::Orientation> chosen =
        dialogs_.AskOrientation(env_.DialogParent(), ShownText(name), own);
    if (!chosen) return false;
    // The first reading already used one orientation; the file is read again only when the user
    // names the other.
    if (*chosen != opened->Reading.Chosen.Orient) {
      opened = mirelo::OpenAniFile(file, *chosen, error);
      if (!opened) {
        dialogs_.ShowMessage(env_.DialogParent(), AniRefusedMessage(error));
        return false;
      }
    }
  }
  QString folder = mirelo::ProposedPictureFolder(file);
  // Repeats until the folder is free: one picked in the dialog is tested like the proposed one,
  // and the title says what is wrong with the last choice. An empty answer gives up the opening.
  for (mirelo::FolderState state; (state = mirelo::PictureFolderState(folder)) != mirelo::FolderState::Free;) {
    folder = dialogs_.GetPictureFolder(env_.DialogParent(), folder, PictureFolderTakenTitle(folder, state));
    if (folder.isEmpty()) return false;
  }
  env_.StopPreview();
  mirelo::SaveResult written;
  const std::optional<mirelo::ImportedAni> imported = document_.OpenAnimation(file, opened->Reading, folder, written);
  if (!imported) {
    dialogs_.ShowMessage(env_.DialogParent(), PictureFolderFailedMessage(folder, SaveResultText(written)));
    return false;
  }
  env_.ShowDocument();
  env_.UpdateTitle();
  guard_.Remember(file);
  AddRecent(file);

  QStringList departures = imported->Recovery.Departures;
  const std::optional<QString>& nameFrom = imported->Recovery.OutputName;
  // A name recorded in the file that differs from the file's present name is reported along with
  // the other departures.
  if (nameFrom && *nameFrom != name) departures << NameFieldDeparture(ShownText(name), ShownText(*nameFrom));
  if (!departures.isEmpty()) dialogs_.ShowMessage(env_.DialogParent(), DeparturesMessage(ShownText(name), departures));
  return true;
}

// OpenDocument does not ask by itself, so the question is put here.
void DocumentCommands::OpenDropped(const QString& path) {
  if (MaySaveChanges()) OpenDocument(path);
}
