// The project as a document: new, open, save and save as, the recently used files, the title with its
// modified mark, and the question before changes would be lost.

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"
#include "document/paths.h"
#include "document/picture_import.h"
#include "document/project_file.h"

namespace {

constexpr int kRecentCount = 8;
const QString kRecentKey = QStringLiteral("recentFiles");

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

void TFormMirelo::UpdateTitle() {
  setWindowTitle(WindowTitle(document_->Name()));
  setWindowModified(document_->Modified());
}

void TFormMirelo::BeginDocument(const QString& projectPath, const QString& animationPath, const QString& name) {
  document_->Begin(projectPath, animationPath, name);
  UpdateTitle();
}

bool TFormMirelo::MaySaveChanges() {
  // Pictures touched up and not yet written are unsaved work too, and the question names them.
  QStringList pictures;
  for (int k : SlotsWithUnsavedPictures()) pictures << QFileInfo(mirelo::FromFsPath(project_.PicFile[k])).fileName();
  if (undo_->isClean() && pictures.isEmpty()) return true;
  const QString name = pictures.isEmpty()
                           ? document_->Name()
                           : document_->Name() + QStringLiteral("、") + pictures.join(QStringLiteral("、"));
  switch (dialogs_.AskSaveChanges(this, name)) {
    case SaveChangesAnswer::Save:
      return SaveProject();
    case SaveChangesAnswer::Discard:
      return true;
    case SaveChangesAnswer::Cancel:
      break;
  }
  return false;
}

void TFormMirelo::NewProject() {
  if (!MaySaveChanges()) return;
  ShowState(mirelo::ProjectState{});
  BeginDocument({}, {}, UntitledName());
}

void TFormMirelo::OpenFile() {
  if (!MaySaveChanges()) return;
  const QString path = dialogs_.GetOpenDocumentFileName(this);
  if (!path.isEmpty()) OpenDocument(path);
}

bool TFormMirelo::OpenDocument(const QString& path) {
  if (mirelo::IsAnimationFileName(path)) return OpenAniDocument(path);
  // A picture named on the command line or dropped comes in through the import, into the current slot.
  if (!mirelo::IsProjectFileName(path) && mirelo::ImportReads(path)) {
    ImportPictures(project_.CurrentPic, {QFileInfo(path).absoluteFilePath()});
    return true;
  }
  return OpenProjectDocument(path);
}

bool TFormMirelo::OpenProjectDocument(const QString& path) {
  StopPreview();
  mirelo::DescriptionError error;
  const std::optional<mirelo::LoadedProject> loaded = document_->OpenProject(path, error);
  if (!loaded) {
    dialogs_.ShowMessage(this, ProjectRefusedMessage(ShownText(QFileInfo(path).absoluteFilePath()), error.Text()));
    return false;
  }
  // Missing pictures keep their slots as the file has them: the project is not changed by opening it.
  ShowDocument();
  UpdateTitle();
  sessionFiles_.Add(document_->ProjectPath());
  AddRecent(document_->ProjectPath());
  ReportNotTaken(*loaded);
  return true;
}

QStringList TFormMirelo::MissingPictureLines() const {
  QStringList lines;
  for (int k : document_->MissingSlots()) {
    lines << SlotNotLoadedLine(k, ShownText(mirelo::FromFsPath(project_.PicFile[k])), MissingFileReason());
  }
  return lines;
}

void TFormMirelo::LocatePictures() {
  const std::vector<int> missing = document_->MissingSlots();
  if (missing.empty()) {
    dialogs_.ShowMessage(this, NoMissingPicturesMessage());
    return;
  }
  const QString place =
      dialogs_.GetPictureFolder(this, mirelo::FromFsPath(project_.PicFile[missing.front()]), LocatePicturesQuestion());
  if (place.isEmpty()) return;
  const std::vector<int> found = document_->LocateMissingPictures(place);
  ShowCurrentPic(EmptySlot::ShowRecord);
  emit ProjectChanged();
  UpdateTitle();
  dialogs_.ShowMessage(this, LocatedPicturesMessage(static_cast<int>(found.size()), MissingPictureLines()));
}

void TFormMirelo::ReportNotTaken(const mirelo::LoadedProject& loaded) {
  QStringList parts;
  if (!loaded.Missing.empty()) parts << MissingPicturesMessage(MissingPictureLines());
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
  if (!parts.isEmpty()) dialogs_.ShowMessage(this, parts.join(QStringLiteral("\n\n")));
}

bool TFormMirelo::MayReplace(const QString& path) {
  return !sessionFiles_.ReplacesUnknown(path) || dialogs_.AskYesNo(this, ReplaceFileQuestion(ShownText(path)));
}

bool TFormMirelo::SaveProject() {
  if (document_->ProjectPath().isEmpty()) return SaveProjectAs();
  // A project file named by a recovery file is only proposed: another file of that name is not replaced
  // unasked, and declining asks where to save instead.
  if (!MayReplace(document_->ProjectPath())) return SaveProjectAs();
  return WriteProject(document_->ProjectPath());
}

bool TFormMirelo::SaveProjectAs() {
  const QString path = dialogs_.GetSaveProjectFileName(this, ProposedProjectPath());
  if (path.isEmpty()) return false;
  const QString file = QFileInfo(path).absoluteFilePath();
  if (RefuseOverInput(file, false)) return false;
  return WriteProject(file);
}

bool TFormMirelo::WriteProject(const QString& path) {
  // The project names the picture files: touched-up pictures are written first, and a copy is named.
  if (!WriteUnsavedPictures()) return false;
  const mirelo::SaveResult saved = document_->SaveProject(path);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(this, SaveResultText(saved));
    return false;
  }
  sessionFiles_.Add(document_->ProjectPath());
  AddRecent(document_->ProjectPath());
  UpdateTitle();
  return true;
}

QString TFormMirelo::ProposedProjectPath() const { return document_->ProposedProjectPath(); }

QString TFormMirelo::ProposedAnimationPath() const { return document_->ProposedAnimationPath(); }

// The settings are a file like any other: an entry is only proposed, and taken when it names a project
// or an animation file by an absolute path.
QStringList TFormMirelo::RecentFiles() const {
  QStringList taken;
  for (const QString& entry : settings_->value(kRecentKey).toStringList()) {
    mirelo::ProposalProblem problem = mirelo::ProposalProblem::None;
    const std::optional<QString> path = mirelo::ProposedDocument(entry, mirelo::DocumentKind::Either, problem);
    if (path && !taken.contains(*path)) taken << *path;
    if (taken.size() == kRecentCount) break;
  }
  return taken;
}

void TFormMirelo::AddRecent(const QString& path) {
  QStringList recent = RecentFiles();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentCount) recent.removeLast();
  settings_->setValue(kRecentKey, recent);
  settings_->sync();
}

void TFormMirelo::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList recent = RecentFiles();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ShownText(path)));
    connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  recentMenu_->setEnabled(!recent.isEmpty());
}

void TFormMirelo::OpenRecent(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    QStringList recent = RecentFiles();
    recent.removeAll(path);
    settings_->setValue(kRecentKey, recent);
    dialogs_.ShowMessage(this, RecentFileGoneMessage(ShownText(path)));
    return;
  }
  if (MaySaveChanges()) OpenDocument(path);
}

void TFormMirelo::closeEvent(QCloseEvent* event) {
  if (!MaySaveChanges()) {
    event->ignore();
    return;
  }
  StopPreview();
  RemoveRecovery();  // a clean exit leaves nothing to recover
  event->accept();
}
