// Importing pictures of any kind, and text pictures: the chosen files are decoded once away from the
// window's thread, converted with the settings of the conversion dialog (the conversion mirelo-ani
// convert runs), written as standard 1-bit BMPs and loaded through the load command's own check. A
// single picture goes to a file the user names; the frames of an animation, or several pictures, go as
// one set into a folder and into consecutive slots. Each import is one undo step; a cancel at any point
// leaves the project and the disk as they were.

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <cmath>

#include "app/texts/import_texts.h"
#include "app/window/form_mirelo.h"
#include "bmp/bmp_writer.h"
#include "document/atomic_folder.h"
#include "document/paths.h"
#include "document/picture_save.h"
#include "document/save_outcome.h"
#include "document/video_frames.h"

namespace {

// "anim-01.bmp", "anim-02.bmp", ...: numbered in order, all with as many digits.
QStringList NumberedNames(const QString& source, int count) {
  const QString stem = QFileInfo(source).completeBaseName();
  const int digits = std::max(2, static_cast<int>(QString::number(count).size()));
  QStringList names;
  for (int i = 1; i <= count; ++i) {
    names << QStringLiteral("%1-%2.bmp").arg(stem).arg(i, digits, 10, QLatin1Char('0'));
  }
  return names;
}

QSize LcdBox(const mirelo::AnimationProject& p) {
  return QSize(std::clamp(p.LcdWidth, 1, mirelo::kMaxPictureSide), std::clamp(p.LcdHeight, 1, mirelo::kMaxPictureSide));
}

}  // namespace

void TFormMirelo::ImportPicture() { ImportPictures(project_.CurrentPic, {}); }

void TFormMirelo::ImportPictures(int slot, QStringList paths) {
  if (importing_) return;
  importing_ = true;
  Action(EditorCommand::ImportPicture)->setEnabled(false);
  const auto done = qScopeGuard([this] {
    importing_ = false;
    Action(EditorCommand::ImportPicture)->setEnabled(true);
  });
  StepScope step(*this, StepId::ImportFrames);
  StopPreview();
  if (paths.isEmpty()) paths = dialogs_.GetImportPictureFileNames(this, document_->LastPictureFolder());
  if (paths.isEmpty()) return;
  if (paths.size() == 1 && mirelo::IsVideoFileName(paths.front())) {
    ImportVideo(slot, paths.front());
    return;
  }

  // Decoding is the slow part; the window stays painted meanwhile, and a cancel stops the decoding at its
  // next row, frame or read of the file and drops what was read.
  // Files past the last slot are only counted, never decoded: they would be left out anyway.
  const int room = mirelo::kSlotCount - slot;
  ImportSources sources;
  int framesPastRoom = 0;
  QString failedPath, why;
  const bool decoded = dialogs_.RunCancellable(this, DecodingLabel(), [&](const std::atomic<bool>& cancelled) {
    int frames = 0;
    for (const QString& path : paths) {
      if (cancelled) return;
      if (frames >= room) {
        framesPastRoom += std::max(1, QImageReader(path).imageCount());
        continue;
      }
      QString error;
      std::optional<mirelo::DecodedPicture> picture =
          mirelo::DecodePicture(path, error, [&cancelled] { return cancelled.load(); });
      if (cancelled) return;
      if (!picture) {
        failedPath = path;
        why = error;
        return;
      }
      frames += std::max(picture->FrameCount, static_cast<int>(picture->Frames.size()));
      sources.push_back({path, std::move(*picture)});
    }
  });
  if (!decoded) return;
  if (!failedPath.isEmpty()) {
    dialogs_.ShowMessage(this, ImportRefusedMessage(failedPath, why));
    return;
  }
  ConvertAndLoad(slot, sources, framesPastRoom);
}

void TFormMirelo::ConvertAndLoad(int slot, const ImportSources& sources, int framesPastRoom) {
  const int room = mirelo::kSlotCount - slot;
  const std::optional<mirelo::ConvertSettings> settings = dialogs_.GetConvertSettings(this, sources, LcdBox(project_));
  if (!settings) return;
  const std::vector<ImportFrame> frames = AllFrames(sources);
  const int taken = std::min(static_cast<int>(frames.size()), room);
  std::vector<mirelo::MonoImage> pictures;
  for (int i = 0; i < taken; ++i) {
    const ImportFrame& f = frames[static_cast<std::size_t>(i)];
    QString error;
    std::optional<mirelo::MonoImage> mono = mirelo::ConvertFrame(sources[f.Source].Picture, f.Frame, *settings, error);
    if (!mono) {
      dialogs_.ShowMessage(this, ImportRefusedMessage(sources[f.Source].Path, error));
      return;
    }
    pictures.push_back(std::move(*mono));
  }

  if (HeldFrameCount(sources) + framesPastRoom == 1) {
    const QString path = dialogs_.GetSavePictureFileName(this, mirelo::ConvertedPicturePath(sources.front().Path));
    if (path.isEmpty()) return;
    if (RefuseOverInput(path, true, {sources.front().Path})) return;
    const mirelo::SaveResult saved = mirelo::SavePicture(pictures.front(), path);
    if (!saved.Ok()) {
      dialogs_.ShowMessage(this, PictureSaveFailedMessage(path, mirelo::SaveResultMessage(saved)));
      return;
    }
    project_.CurrentPic = slot;
    pictures_->SpeedButtonPic[slot]->setChecked(true);
    LoadAndMoveOn(path);
    return;
  }

  const QString folder = dialogs_.GetPictureSetFolder(this, QFileInfo(sources.front().Path).absolutePath());
  if (folder.isEmpty()) return;
  const QStringList names = NumberedNames(sources.front().Path, taken);
  QStringList existing;
  for (const QString& name : names) {
    if (QFileInfo::exists(QDir(folder).filePath(name))) existing << name;
  }
  if (!existing.isEmpty() &&
      !dialogs_.AskYesNo(this, ReplaceFilesQuestion(folder, static_cast<int>(existing.size()), existing.first()))) {
    return;
  }
  mirelo::AtomicFolder set(folder);
  bool written = set.Open();
  for (int i = 0; written && i < taken; ++i) {
    written = set.Add(names[i], mirelo::StandardBmpBytes(pictures[static_cast<std::size_t>(i)]));
  }
  if (!written || !set.Commit()) {
    const QString where = set.FailedPath().isEmpty() ? folder : set.FailedPath();
    dialogs_.ShowMessage(this, PictureSetFailedMessage(where, mirelo::SaveResultMessage(set.Result())));
    return;
  }
  LoadFrames(slot, frames, sources, QDir(folder), names);
  const int left = HeldFrameCount(sources) + framesPastRoom - taken;
  if (left > 0) dialogs_.ShowMessage(this, FramesLeftOutMessage(left));
}

// Every frame into its slot, through the load command's check; an animation's frames keep their timing
// (each its own hold, no motion).
void TFormMirelo::LoadFrames(int slot, const std::vector<ImportFrame>& frames, const ImportSources& sources,
                             const QDir& folder, const QStringList& names) {
  std::vector<mirelo::PictureLoad> loads;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const ImportFrame& f = frames[static_cast<std::size_t>(i)];
    const mirelo::DecodedPicture& picture = sources[f.Source].Picture;
    mirelo::PictureLoad load(folder.filePath(names[i]));
    if (picture.FrameCount > 1) load.Delay = mirelo::FrameHold(picture.Frames[f.Frame].DelayMs);
    load.Still = true;
    loads.push_back(std::move(load));
  }
  ShowLoaded(document_->LoadPictures(slot, loads, mirelo::Edit::ImportFrames));
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  ShowCurrentPic();
}

void TFormMirelo::TextPicture() {
  StepScope step(*this, StepId::LoadPictures);
  StopPreview();
  const std::optional<mirelo::TextPictureSettings> settings = dialogs_.GetTextPicture(this, LcdBox(project_));
  if (!settings) return;
  QString error;
  const std::optional<mirelo::TextPicture> text = mirelo::RenderTextPicture(*settings, error);
  if (!text) {
    dialogs_.ShowMessage(this, TextPictureFailedMessage(error));
    return;
  }
  // Beside the project's file, else beside the current slot's picture, else the last picture's, else in the
  // home folder.
  QString folder = QDir::homePath();
  if (!document_->ProjectPath().isEmpty()) {
    folder = QFileInfo(document_->ProjectPath()).absolutePath();
  } else if (!project_.PicFile[project_.CurrentPic].empty()) {
    folder = QFileInfo(mirelo::FromFsPath(project_.PicFile[project_.CurrentPic])).absolutePath();
  } else if (!document_->LastPictureFolder().isEmpty()) {
    folder = document_->LastPictureFolder();
  }
  const QString path = dialogs_.GetSavePictureFileName(this, mirelo::NewPicturePath(folder));
  if (path.isEmpty()) return;
  if (RefuseOverInput(path, true)) return;
  if (settings->MarqueeSpeed > 0) return AddMarqueeText(*settings, path);
  const mirelo::SaveResult saved = document_->AddPicture(path, text->Picture);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(this, PictureSaveFailedMessage(path, mirelo::SaveResultMessage(saved)));
    return;
  }
  pictures_->SpeedButtonPic[project_.CurrentPic]->setChecked(true);
  ShowCurrentPic();
}
