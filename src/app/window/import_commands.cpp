/*
 * Brings pictures, video frames and rendered text into the project's slots as 1-bit BMP files.
 * Pictures and a lone video are decoded on separate paths that meet in ConvertAndLoad, which
 * converts every frame it takes before it asks where to write. A single frame is then saved and
 * loaded like a picture the user opened, while several go into a folder as one set and are loaded
 * together. A picture the load command refuses can be handed back to the import, so the two paths
 * call each other. They share the document's current slot and the flag that keeps a second import
 * out.
 */
#include "app/window/import_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <cmath>

#include "app/dialogs/video_import_dialog.h"
#include "app/texts/editor_texts.h"
#include "app/texts/import_texts.h"
#include "app/window/preset_commands.h"
#include "app/window/step_scope.h"
#include "bmp/bmp_writer.h"
#include "document/atomic_folder.h"
#include "document/paths.h"
#include "document/picture_import.h"
#include "document/picture_save.h"
#include "document/save_outcome.h"
#include "document/video_frames.h"

namespace {

// "anim-01.bmp", "anim-02.bmp", ...: numbered in order, all with as many digits.
QStringList NumberedNames(const QString& source, int count) {
  const QString stem = QFileInfo(source).completeBaseName();
  // At least two digits, more when the count needs them: 5 frames end in "-05", 120 frames start
  // at "-001".
  const int digits = std::max(2, static_cast<int>(QString::number(count).size()));
  QStringList names;
  for (int i = 1; i <= count; ++i) {
    names << QStringLiteral("%1-%2.bmp").arg(stem).arg(i, digits, 10, QLatin1Char('0'));
  }
  return names;
}

// What frame `f` was converted from, and how: kept with its slot so that it can be converted again.
mirelo::PictureOrigin OriginOf(const ImportSources& sources, const ImportFrame& f,
                               const mirelo::ConvertSettings& settings, const mirelo::VideoRequest* video) {
  mirelo::PictureOrigin origin;
  origin.Kind = video ? mirelo::OriginKind::Video : mirelo::OriginKind::Picture;
  // Stored as an absolute path, so that finding the source again does not depend on the working
  // directory.
  origin.Source = QFileInfo(sources[f.Source].Path).absoluteFilePath();
  origin.Frame = static_cast<int>(f.Frame);
  origin.Convert = settings;
  if (video) origin.Video = *video;
  return origin;
}

// Each side is held between 1 and kMaxPictureSide, so a project with an LCD width of 0 still gives
// the dialogs a box 1 pixel wide.
QSize LcdBox(const mirelo::AnimationProject& p) {
  return QSize(std::clamp(p.LcdWidth, 1, mirelo::kMaxPictureSide), std::clamp(p.LcdHeight, 1, mirelo::kMaxPictureSide));
}

}  // namespace

// project_ refers to the document's own project, not a copy, so CurrentPic read after a document
// call is the value that call left. All four objects passed in must outlive this one.
ImportCommands::ImportCommands(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env,
                               SaveGuard& guard)
    : document_(document), project_(document.Project()), dialogs_(dialogs), env_(env), guard_(guard) {}

void ImportCommands::LoadPicture() {
  StepScope step(document_, env_, StepId::LoadPictures);
  env_.StopPreview();
  const QString chosen = dialogs_.GetOpenPictureFileName(env_.DialogParent());
  if (!chosen.isEmpty()) LoadAndMoveOn(chosen);
}

void ImportCommands::LoadAndMoveOn(const QString& chosen, const std::optional<mirelo::PictureOrigin>& origin) {
  mirelo::PictureLoad load(chosen);
  load.Origin = origin;
  const mirelo::LoadedPictures loaded = document_.LoadPictures(project_.CurrentPic, {load});
  // A picture the import takes is pointed there: the same refusal, and a way in.
  if (loaded.Loaded == 0 && mirelo::ImportTakesRefused(loaded.Refused, chosen)) {
    // The offer also tells why the picture was refused, so ShowLoaded is skipped whatever the
    // answer. The import gets the path already chosen and does not ask for files again.
    if (dialogs_.ShowMessageOfferingImport(env_.DialogParent(), BitmapCheckText(loaded.Refused))) {
      ImportPictures(project_.CurrentPic, {QFileInfo(chosen).absoluteFilePath()});
    }
    return;
  }
  if (!ShowLoaded(loaded)) return;
  env_.ShowCurrentPic();
}

bool ImportCommands::ShowLoaded(const mirelo::LoadedPictures& loaded) {
  // An unreadable file is one the dialog no longer finds: nothing to say.
  if (loaded.Refused != mirelo::BitmapCheck::Accepted && loaded.Refused != mirelo::BitmapCheck::Unreadable) {
    dialogs_.ShowMessage(env_.DialogParent(), BitmapCheckText(loaded.Refused));
  }
  // A refusal and a success can come together: with two pictures loaded and a third refused, the
  // message appears and the slot button is still updated.
  if (loaded.Loaded == 0) return false;
  env_.CheckSlotButton(project_.CurrentPic);
  return true;
}

void ImportCommands::ImportPicture() { ImportPictures(project_.CurrentPic, {}); }

void ImportCommands::ImportPictures(int slot, QStringList paths) {
  if (importing_) return;
  importing_ = true;
  env_.EnableImport(false);
  // Declared before the step, so it is destroyed after it: the import command comes back only once
  // the step has closed. It covers every return below, the video path included.
  const auto done = qScopeGuard([this] {
    importing_ = false;
    env_.EnableImport(true);
  });
  StepScope step(document_, env_, StepId::ImportFrames);
  env_.StopPreview();
  if (paths.isEmpty()) paths = dialogs_.GetImportPictureFileNames(env_.DialogParent(), document_.LastPictureFolder());
  if (paths.isEmpty()) return;
  // Only a video chosen alone goes this way; one picked along with other files is handed to
  // DecodePicture like the rest.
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
  // The lambda fills locals through references, so it relies on RunCancellable not returning
  // before the lambda has finished.
  const bool decoded =
      dialogs_.RunCancellable(env_.DialogParent(), DecodingLabel(), [&](const std::atomic<bool>& cancelled) {
        int frames = 0;
        for (const QString& path : paths) {
          if (cancelled) return;
          // The test comes before each file, not each frame. With room for 3 and files of 2, 4 and
          // 1 frames, the first two are decoded whole and only the third is counted here;
          // ConvertAndLoad cuts the surplus of the second.
          if (frames >= room) {
            // imageCount can give 0 or less for a file whose frames it cannot count; such a file
            // still counts as one.
            framesPastRoom += std::max(1, QImageReader(path).imageCount());
            continue;
          }
          QString error;
          std::optional<mirelo::DecodedPicture> picture =
              mirelo::DecodePicture(path, error, [&cancelled] { return cancelled.load(); });
          // Tested before the missing picture, so that a decode stopped by a cancel is not
          // reported as an unreadable file.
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
  // One file that fails ends the whole import, even when the files before it were decoded.
  if (!failedPath.isEmpty()) {
    dialogs_.ShowMessage(env_.DialogParent(), ImportRefusedMessage(failedPath, why));
    return;
  }
  ConvertAndLoad(slot, sources, framesPastRoom);
}

void ImportCommands::ConvertAndLoad(int slot, const ImportSources& sources, int framesPastRoom,
                                    const mirelo::VideoRequest* video) {
  const int room = mirelo::kSlotCount - slot;
  const std::optional<mirelo::ConvertSettings> settings =
      dialogs_.GetConvertSettings(env_.DialogParent(), sources, LcdBox(project_));
  if (!settings) return;
  const std::vector<ImportFrame> frames = AllFrames(sources);
  const int taken = std::min(static_cast<int>(frames.size()), room);
  std::vector<mirelo::MonoImage> pictures;
  std::vector<mirelo::PictureOrigin> origins;
  // Every taken frame is converted before anything is written, so a frame that fails leaves no
  // files behind. Pictures and origins grow in step and share their index with frames.
  for (int i = 0; i < taken; ++i) {
    const ImportFrame& f = frames[static_cast<std::size_t>(i)];
    origins.push_back(OriginOf(sources, f, *settings, video));
    QString error;
    std::optional<mirelo::MonoImage> mono = mirelo::ConvertFrame(sources[f.Source].Picture, f.Frame, *settings, error);
    if (!mono) {
      dialogs_.ShowMessage(env_.DialogParent(), ImportRefusedMessage(sources[f.Source].Path, error));
      return;
    }
    pictures.push_back(std::move(*mono));
  }

  // Counts the frames offered, not those taken: five frames dropped on the last slot give taken =
  // 1, yet they go through the folder path, which also reports the four left out.
  if (HeldFrameCount(sources) + framesPastRoom == 1) {
    const QString path =
        dialogs_.GetSavePictureFileName(env_.DialogParent(), mirelo::ConvertedPicturePath(sources.front().Path));
    if (path.isEmpty()) return;
    if (guard_.RefuseOverInput(path, true, {sources.front().Path})) return;
    const mirelo::SaveResult saved = mirelo::SavePicture(pictures.front(), path);
    if (!saved.Ok()) {
      dialogs_.ShowMessage(env_.DialogParent(), PictureSaveFailedMessage(path, mirelo::SaveResultMessage(saved)));
      return;
    }
    // LoadAndMoveOn loads into the current slot and takes no slot number, so the target is made
    // current first. This waits for the save, so a cancel or a failed save leaves the selection
    // alone.
    project_.CurrentPic = slot;
    env_.CheckSlotButton(slot);
    LoadAndMoveOn(path, origins.front());
    return;
  }

  const QString folder =
      dialogs_.GetPictureSetFolder(env_.DialogParent(), QFileInfo(sources.front().Path).absolutePath());
  if (folder.isEmpty()) return;
  // One name for each taken frame, all built from the first source's name even when the frames
  // come from several files. LoadFrames runs over these names, so their order must match frames
  // and origins.
  const QStringList names = NumberedNames(sources.front().Path, taken);
  QStringList existing;
  for (const QString& name : names) {
    if (QFileInfo::exists(QDir(folder).filePath(name))) existing << name;
  }
  // Asked once for the whole set, before the folder is opened for writing.
  if (!existing.isEmpty() &&
      !dialogs_.AskYesNo(env_.DialogParent(),
                         ReplaceFilesQuestion(folder, static_cast<int>(existing.size()), existing.first()))) {
    return;
  }
  mirelo::AtomicFolder set(folder);
  bool written = set.Open();
  for (int i = 0; written && i < taken; ++i) {
    written = set.Add(names[i], mirelo::StandardBmpBytes(pictures[static_cast<std::size_t>(i)]));
  }
  // The first failure stops the loop, and the short circuit then keeps Commit from being called on
  // a partial set.
  if (!written || !set.Commit()) {
    const QString where = set.FailedPath().isEmpty() ? folder : set.FailedPath();
    dialogs_.ShowMessage(env_.DialogParent(), PictureSetFailedMessage(where, mirelo::SaveResultMessage(set.Result())));
    return;
  }
  // Runs after the commit because the loads carry only file paths, not the converted pictures.
  LoadFrames(slot, frames, sources, QDir(folder), names, origins);
  // With 12 frames held, 2 more only counted and 10 taken, 12 + 2 - 10 = 4 are reported as left
  // out.
  const int left = HeldFrameCount(sources) + framesPastRoom - taken;
  if (left > 0) dialogs_.ShowMessage(env_.DialogParent(), FramesLeftOutMessage(left));
}

// Every frame into its slot, through the load command's check; an animation's frames keep their timing
// (each its own hold, no motion).
void ImportCommands::LoadFrames(int slot, const std::vector<ImportFrame>& frames, const ImportSources& sources,
                                const QDir& folder, const QStringList& names,
                                const std::vector<mirelo::PictureOrigin>& origins) {
  std::vector<mirelo::PictureLoad> loads;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const ImportFrame& f = frames[static_cast<std::size_t>(i)];
    const mirelo::DecodedPicture& picture = sources[f.Source].Picture;
    mirelo::PictureLoad load(folder.filePath(names[i]));
    // Only a source with more than one frame sets a hold; for a still picture, Delay stays as
    // PictureLoad made it.
    if (picture.FrameCount > 1) load.Delay = mirelo::FrameHold(picture.Frames[f.Frame].DelayMs);
    load.Still = true;
    load.Origin = origins[static_cast<std::size_t>(i)];
    loads.push_back(std::move(load));
  }
  // The result is not needed: the slot button and the picture are refreshed below even when
  // nothing was loaded.
  ShowLoaded(document_.LoadPictures(slot, loads, mirelo::Edit::ImportFrames));
  env_.CheckSlotButton(project_.CurrentPic);
  env_.ShowCurrentPic();
}

void ImportCommands::TextPicture() {
  // Named by what it turns out to be: a picture loaded, or a marquee's slots.
  StepScope step(document_, env_, StepId::Command);
  env_.StopPreview();
  const std::optional<mirelo::TextPictureSettings> settings =
      dialogs_.GetTextPicture(env_.DialogParent(), LcdBox(project_));
  if (!settings) return;
  QString error;
  // Rendered before the file name is asked for, so text that cannot be drawn is reported before
  // the user picks a place for it.
  const std::optional<mirelo::TextPicture> text = mirelo::RenderTextPicture(*settings, error);
  if (!text) {
    dialogs_.ShowMessage(env_.DialogParent(), TextPictureFailedMessage(error));
    return;
  }
  // Beside the project's file, else beside the current slot's picture, else the last picture's, else in the
  // home folder.
  QString folder = QDir::homePath();
  if (!document_.ProjectPath().isEmpty()) {
    folder = QFileInfo(document_.ProjectPath()).absolutePath();
  } else if (!project_.PicFile[project_.CurrentPic].empty()) {
    folder = QFileInfo(mirelo::FromFsPath(project_.PicFile[project_.CurrentPic])).absolutePath();
  } else if (!document_.LastPictureFolder().isEmpty()) {
    folder = document_.LastPictureFolder();
  }
  const QString path = dialogs_.GetSavePictureFileName(env_.DialogParent(), mirelo::NewPicturePath(folder));
  if (path.isEmpty()) return;
  if (guard_.RefuseOverInput(path, true)) return;
  // A marquee passes on the settings and the path, not the picture rendered above, which here has
  // only shown that the text can be drawn.
  if (settings->MarqueeSpeed > 0) return PresetCommands(document_, dialogs_, env_).AddMarqueeText(*settings, path);
  mirelo::PictureOrigin origin;
  origin.Kind = mirelo::OriginKind::Text;
  origin.Text = *settings;
  const mirelo::SaveResult saved = document_.AddPicture(path, text->Picture, origin);
  if (!saved.Ok()) {
    dialogs_.ShowMessage(env_.DialogParent(), PictureSaveFailedMessage(path, mirelo::SaveResultMessage(saved)));
    return;
  }
  env_.CheckSlotButton(project_.CurrentPic);
  env_.ShowCurrentPic();
}

// Opens no step and sets no import flag of its own: it counts on ImportPictures holding both while
// it runs.
void ImportCommands::ImportVideo(int slot, const QString& path) {
  QString why;
  std::optional<mirelo::VideoInfo> info;
  // False means the run was cancelled and ends quietly; a finished run without info is a failure
  // and is reported with its reason.
  if (!dialogs_.RunCancellable(env_.DialogParent(), VideoDecodingLabel(),
                               [&](const std::atomic<bool>&) { info = mirelo::ProbeVideo(path, why); })) {
    return;
  }
  if (!info) {
    dialogs_.ShowMessage(env_.DialogParent(), ImportRefusedMessage(path, why));
    return;
  }
  const std::optional<mirelo::VideoRequest> request =
      dialogs_.GetVideoRequest(env_.DialogParent(), path, *info, mirelo::kSlotCount - slot);
  if (!request) return;

  std::optional<mirelo::DecodedPicture> picture;
  if (!dialogs_.RunCancellable(env_.DialogParent(), VideoDecodingLabel(), [&](const std::atomic<bool>& cancelled) {
        picture = mirelo::DecodeVideoFrames(path, *request, &cancelled, why);
      })) {
    return;
  }
  if (!picture) {
    // Without a reason there is nothing to tell the user, and the import just ends.
    if (!why.isEmpty()) dialogs_.ShowMessage(env_.DialogParent(), ImportRefusedMessage(path, why));
    return;
  }
  // No frames are counted past the room, since the dialog was already given the number of free
  // slots as its limit. The request is passed by pointer, but each origin copies it, so it need
  // only live through this call.
  ConvertAndLoad(slot, ImportSources{{path, std::move(*picture)}}, 0, &*request);
}
