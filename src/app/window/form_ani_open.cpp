// Opening an animation file for editing: its pictures are written as 1-bit BMPs into a folder of their
// own, and the window then holds exactly that animation. A damaged file is refused with the offset where
// it breaks, and the window keeps what it had.

#include <QFileInfo>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"
#include "document/picture_folder.h"

bool TFormMirelo::OpenAniDocument(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  const QString name = QFileInfo(file).fileName();
  QString error;
  std::optional<mirelo::OpenedAni> opened = mirelo::OpenAniFile(file, std::nullopt, error);
  if (!opened) {
    dialogs_.ShowMessage(this, AniRefusedMessage(error));
    return false;
  }
  // The file does not record its orientation; when the blocks fit both, the user knows which it was.
  if (opened->Reading.OtherFitsToo) {
    const mirelo::Orientation own = mirelo::ImpliedOrientation(opened->Reading.Header.AniVer());
    const std::optional<mirelo::Orientation> chosen = dialogs_.AskOrientation(this, ShownText(name), own);
    if (!chosen) return false;
    if (*chosen != opened->Reading.Chosen.Orient) {
      opened = mirelo::OpenAniFile(file, *chosen, error);
      if (!opened) {
        dialogs_.ShowMessage(this, AniRefusedMessage(error));
        return false;
      }
    }
  }
  QString folder = mirelo::ProposedPictureFolder(file);
  for (mirelo::FolderState state; (state = mirelo::PictureFolderState(folder)) != mirelo::FolderState::Free;) {
    folder = dialogs_.GetPictureFolder(this, folder, PictureFolderTakenTitle(folder, state));
    if (folder.isEmpty()) return false;
  }
  StopPreview();
  mirelo::SaveResult written;
  const std::optional<mirelo::ImportedAni> imported = document_->OpenAnimation(file, opened->Reading, folder, written);
  if (!imported) {
    dialogs_.ShowMessage(this, PictureFolderFailedMessage(folder, SaveResultText(written)));
    return false;
  }
  ShowDocument();
  UpdateTitle();
  sessionFiles_.Add(file);
  AddRecent(file);

  QStringList departures = imported->Recovery.Departures;
  const std::optional<QString>& nameFrom = imported->Recovery.OutputName;
  if (nameFrom && *nameFrom != name) departures << NameFieldDeparture(ShownText(name), ShownText(*nameFrom));
  if (!departures.isEmpty()) dialogs_.ShowMessage(this, DeparturesMessage(ShownText(name), departures));
  return true;
}
