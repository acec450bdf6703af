// convert VIDEO -o DIR --frames N: the frames of a short video as 1-bit BMPs and a description that
// build takes, written into the folder as one set, whole or not at all.

#include "cli/convert_video.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "bmp/bmp_writer.h"
#include "document/atomic_folder.h"
#include "document/description.h"
#include "document/picture_convert.h"
#include "document/video_frames.h"
#include "project/device_models.h"

namespace mirelo::cli {

namespace {

const QString kCommand = QStringLiteral("convert");

// The length is passed along, so ItemText need not end in a zero.
QString ModelText(const AniVerPreset& model) {
  return QString::fromUtf8(model.ItemText.data(), static_cast<qsizetype>(model.ItemText.size()));
}

// A time as seconds ("1.5") or minutes and seconds ("1:02.5"); not negative.
std::optional<double> ParseTime(const QString& text) {
  const QStringList parts = text.split(u':');
  if (parts.size() > 2) return std::nullopt;
  bool ok = false;
  const double seconds = parts.back().toDouble(&ok);
  if (!ok || !std::isfinite(seconds) || seconds < 0 || (parts.size() == 2 && seconds >= 60)) return std::nullopt;
  if (parts.size() == 1) return seconds;
  // At most 1440 minutes, which is one day.
  const std::optional<int> minutes = ParseInt(parts[0], 0, 24 * 60);
  if (!minutes) return std::nullopt;
  return *minutes * 60.0 + seconds;
}

QString Seconds(double s) { return QString::number(s, 'f', 2) + QStringLiteral(" s"); }

}  // namespace

// The model, the pixel limit and the slot count are filled in from the program's own constants and
// tables, so the help follows when they change.
QString VideoHelp() {
  return QCoreApplication::translate(
             "Cli",
             "\n"
             "A video (MP4, MOV, WebM, Matroska, AVI or an animated WebP) gives N frames for N consecutive\n"
             "slots: one 1-bit BMP each (NAME-01.bmp ...) and a description.json that build takes, written\n"
             "into DIR as one set, whole or not at all. The frames are picked evenly over the range, or where\n"
             "the picture changes most, and each holds until the next one's time (in 10 ms units), so that\n"
             "the slots play the range in its own time. They are converted as pictures are, fitted inside\n"
             "the model's LCD unless --fit or --lcd says otherwise, and share one threshold map, so that what\n"
             "stands still in the video stands still on the LCD: a two-tone video gets one threshold (Otsu's\n"
             "over every frame), any other the blue-noise map, unless --threshold or --dither is given.\n"
             "The description's model is the one\n"
             "--lcd names, else %1. A frame may have at most %2 million pixels; a damaged file is refused\n"
             "with FFmpeg's reason.\n"
             "  --frames N                take N frames (1 to %3) of the video into DIR\n"
             "  --from TIME               the range's start: seconds (2.5) or minutes:seconds (1:02.5); default 0\n"
             "  --to TIME                 the range's end; default the video's end\n"
             "  --pick even|scenes        the frames shown at N even times (the default), or the first frame\n"
             "                            and the N - 1 that differ most from the frame before them\n")
      .arg(ModelText(AniVerPresets[0]))
      .arg(kMaxVideoMegapixels)
      .arg(kSlotCount);
}

// value(0) gives an empty name when there is no positional argument, where an index would be out
// of range. The suffix is lowered because contains compares letter case.
bool IsVideoConversion(const ParsedArgs& args) {
  // An animated WebP is a picture too: without --frames its first frame is converted, as a GIF's is.
  return args.Has(QStringLiteral("--frames")) ||
         VideoFileSuffixes().contains(QFileInfo(args.Positional.value(0)).suffix().toLower());
}

// Checks the options, decodes the chosen frames, converts each to one bit and writes them with
// their description. settings is taken by value because the size mode, the box and the dither
// method may be replaced below without touching the caller's.
int ConvertVideo(const ParsedArgs& args, ConvertSettings settings, Io io) {
  const QString input = args.Positional[0];
  // Reached when the suffix alone marked the input as a video.
  if (!args.Has(QStringLiteral("--frames"))) {
    return UsageError(
        kCommand,
        QCoreApplication::translate("Cli", "%1 is a video: --frames N (1 to %2) says how many frames to take")
            .arg(input)
            .arg(kSlotCount),
        io);
  }
  VideoRequest request;
  const std::optional<int> frames = ParseInt(args.Value(QStringLiteral("--frames")), 1, kSlotCount);
  if (!frames)
    return UsageError(kCommand,
                      QCoreApplication::translate("Cli", "--frames takes 1 to %1, one slot each").arg(kSlotCount), io);
  request.Frames = *frames;
  if (args.Has(QStringLiteral("--from"))) {
    const std::optional<double> t = ParseTime(args.Value(QStringLiteral("--from")));
    if (!t)
      return UsageError(
          kCommand,
          QCoreApplication::translate("Cli", "--from takes a time: seconds (2.5) or minutes:seconds (1:02.5)"), io);
    request.FromS = *t;
  }
  if (args.Has(QStringLiteral("--to"))) {
    const std::optional<double> t = ParseTime(args.Value(QStringLiteral("--to")));
    if (!t)
      return UsageError(
          kCommand, QCoreApplication::translate("Cli", "--to takes a time: seconds (2.5) or minutes:seconds (1:02.5)"),
          io);
    // --from has been read by now, so FromS holds its value or the default. An end equal to the
    // start is refused too, as the range would be empty.
    if (*t <= request.FromS)
      return UsageError(kCommand, QCoreApplication::translate("Cli", "--to must come after --from"), io);
    request.ToS = *t;
  }
  if (args.Has(QStringLiteral("--pick"))) {
    const QString pick = args.Value(QStringLiteral("--pick"));
    if (pick == u"even") {
      request.Pick = FramePick::Even;
    } else if (pick == u"scenes") {
      request.Pick = FramePick::Scenes;
    } else {
      return UsageError(kCommand, QCoreApplication::translate("Cli", "--pick takes even or scenes"), io);
    }
  }

  // The description's model: the one --lcd names, else the first. Without --fit or --lcd the frames fit
  // that model's LCD.
  int modelRow = 0;
  std::optional<LcdSize> lcd;
  if (args.Has(QStringLiteral("--lcd"))) {
    const QString text = args.Value(QStringLiteral("--lcd"));
    // --lcd may name a model or give a size. A name sets the row; for anything else the caller
    // must already have put the size into settings.Box, from where it goes into the description as
    // its own LCD.
    if (const int row = ModelRowByName(text.toStdString()); row >= 0) {
      modelRow = row;
    } else {
      lcd = LcdSize{settings.Box.width(), settings.Box.height()};
    }
  }
  const AniVerPreset& model = AniVerPresets[static_cast<std::size_t>(modelRow)];
  // A Fit chosen by the caller keeps its box. Any other mode is replaced by Fit inside the model's
  // LCD, with each side limited to kMaxPictureSide.
  if (settings.Size != SizeMode::Fit) {
    settings.Size = SizeMode::Fit;
    settings.Box = QSize(std::min(model.LcdWidth, kMaxPictureSide), std::min(model.LcdHeight, kMaxPictureSide));
  }

  QString error;
  const std::optional<DecodedPicture> picture = DecodeVideoFrames(input, request, nullptr, error);
  if (!picture) return Failure(kCommand, input + QStringLiteral(": ") + error, io);
  // The method is proposed from the first frame and set once before the loop, so that each frame
  // is converted with the same one. The test for emptiness guards Frames[0].
  if (!args.Has(QStringLiteral("--dither")) && !args.Has(QStringLiteral("--threshold")) && !picture->Frames.empty()) {
    // As the import dialog proposes for frames: one map shared by all of them.
    settings.Method = ProposedDither(picture->Frames[0].Grey, true);
  }

  const QString dir = args.Value(QStringLiteral("-o"));
  const QString stem = QFileInfo(input).completeBaseName();
  const int count = static_cast<int>(picture->Frames.size());
  // At least two digits, more if the count needs them, so that the names sort in slot order: 5
  // frames give NAME-01 to NAME-05.
  const int digits = std::max(2, static_cast<int>(QString::number(count).size()));
  Description description;
  description.ModelRow = modelRow;
  description.Horizontal = model.Horizontal;
  description.Lcd = lcd;
  AtomicFolder folder(dir);
  bool written = folder.Open();
  for (int i = 0; written && i < count; ++i) {
    const std::optional<MonoImage> mono = ConvertFrame(*picture, static_cast<std::size_t>(i), settings, error);
    // Leaves without Commit, so the pictures added so far do not become a set in the folder.
    if (!mono) return Failure(kCommand, input + QStringLiteral(": ") + error, io);
    SlotDescription slot;
    slot.Slot = i;
    slot.Picture = QStringLiteral("%1-%2.bmp").arg(stem).arg(i + 1, digits, 10, QLatin1Char('0'));
    // The frame's time in milliseconds has to pass through FrameHold, since a slot stores its
    // delay in units of 10 ms.
    slot.Settings.SetDelay(FrameHold(picture->Frames[static_cast<std::size_t>(i)].DelayMs));
    written = folder.Add(slot.Picture, StandardBmpBytes(*mono));
    description.Slots.push_back(slot);
  }
  const QByteArray json = WriteDescription(description);
  // After a failed picture written is false and neither this Add nor Commit runs, so the report
  // below is still about that first failure.
  written = written && folder.Add(QStringLiteral("description.json"),
                                  std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
  if (!(written && folder.Commit())) {
    return Failure(kCommand, folder.FailedPath() + QStringLiteral(": ") + SaveFailureText(folder.Result()), io);
  }
  const QString descriptionFile = QDir(dir).filePath(QStringLiteral("description.json"));
  // The end time printed is the start plus what the frames hold, not the value of --to: a start at
  // 2.5 s with 3000 ms held gives "5.50 s".
  qint64 heldMs = 0;
  for (const DecodedFrame& f : picture->Frames) heldMs += f.DelayMs;
  const QString taken = count == 1 ? QCoreApplication::translate("Cli", "1 frame")
                                   : QCoreApplication::translate("Cli", "%1 frames").arg(count);
  io.Out << QCoreApplication::translate("Cli", "%1: %2 of %3 from %4 to %5, for %6")
                .arg(descriptionFile, taken, input, Seconds(request.FromS),
                     Seconds(request.FromS + static_cast<double>(heldMs) / 1000.0), ModelText(model))
         << "\n"
         << "  mirelo-ani build " << descriptionFile << " -o boot.ani\n";
  // Getting fewer frames than asked for is not a failure: the set is complete, so a note is enough
  // and the exit code stays that of success.
  if (count < request.Frames) {
    Note(kCommand,
         QCoreApplication::translate("Cli", "the range shows only %1 different frames; each is taken once").arg(count),
         io);
  }
  return kExitOk;
}

}  // namespace mirelo::cli
