/*
 * Plays an animation file or a description and saves what the LCD would show, as an animated GIF,
 * WebP or PNG or as a folder of PNG frames. OutputOf derives the kind of output from the name
 * given. FromAniFile and FromDescription both reduce their input to a Source, so that Run can go
 * on without caring much which it was. Run then settles the LCD size and the limits, hands the
 * project and a picture callback to one of four renderers, and turns the Rendering it gets back
 * into messages and an exit code.
 */
#include <QCoreApplication>
#include <QFileInfo>

#include "cli/commands.h"
#include "document/ani_text.h"
#include "document/apng_writer.h"
#include "document/description.h"
#include "document/gif_writer.h"
#include "document/output_check.h"
#include "document/paths.h"
#include "document/png_frames.h"
#include "document/recorder.h"
#include "document/webp_writer.h"

namespace mirelo::cli {

namespace {

const QString kCommand = QStringLiteral("render");
constexpr int kMaxScale = 32;

// What -o asks for, by its form: an animated GIF, WebP or PNG file, or a folder of PNG frames.
enum class Kind { Gif, Webp, Apng, Frames };
struct Output {
  QString Path;  // the file or the frames' folder
  Kind Of = Kind::Gif;
};

// ".gif" is a GIF, ".webp" an animated WebP, ".apng" an animated PNG; an existing folder or a name ending in '/' is the
// folder of the frames, and so is "NAME.png": its frames go into the folder NAME beside it. Any other name is refused.
std::optional<Output> OutputOf(const QString& name, QString& why) {
  // The folder test comes before the suffixes, so an existing folder called x.gif receives frames
  // and is not taken for a GIF.
  if (name.endsWith(u'/') || QFileInfo(name).isDir()) return Output{name, Kind::Frames};
  const QFileInfo info(name);
  const QString suffix = info.suffix();
  if (suffix.compare(u"gif", Qt::CaseInsensitive) == 0) return Output{name, Kind::Gif};
  if (suffix.compare(u"webp", Qt::CaseInsensitive) == 0) return Output{name, Kind::Webp};
  if (suffix.compare(u"apng", Qt::CaseInsensitive) == 0) return Output{name, Kind::Apng};
  // The base name must not be empty: ".png" alone would leave no folder name once the suffix is
  // cut, so it is refused.
  if (suffix.compare(u"png", Qt::CaseInsensitive) == 0 && !info.completeBaseName().isEmpty()) {
    // The extra 1 is the dot: "out/boot.png" has 12 characters, and taking off 3 and 1 leaves the
    // 8 of "out/boot".
    return Output{name.left(name.size() - suffix.size() - 1), Kind::Frames};
  }
  why = QCoreApplication::translate("Cli",
                                    "-o %1: render writes OUT.gif, OUT.webp, OUT.apng, or PNG frames into DIR/ (or "
                                    "into the folder NAME for NAME.png)")
            .arg(name);
  return std::nullopt;
}

// What the player plays: the project and where its pictures come from.
struct Source {
  AnimationProject Project;
  // Stays empty for a description; Run uses that to tell where the pictures and the inputs come
  // from.
  std::vector<MonoImage> Decoded;  // for an animation file: the pictures of its blocks, by slot
  // A row of AniVerPresets; when it is negative there is no model to take the LCD size from, and
  // Run needs --lcd.
  int ModelRow = -1;
  QStringList Notes;
};

// Fills the project's slots from the file's blocks and decodes the pictures at once, so the opened
// file is no longer needed after the return. No orientation is forced, so the pictures are decoded
// in the one the reading chose.
std::optional<Source> FromAniFile(const QString& path, QString& error) {
  const std::optional<OpenedAni> opened = OpenAniFile(path, std::nullopt, error);
  if (!opened) return std::nullopt;
  const AniReading& reading = opened->Reading;
  Source s;
  s.ModelRow = ModelRowOf(reading.Header.AniVer());
  s.Project.Header.Times = reading.Header.Times;
  const std::vector<AniBlock>& blocks = reading.Chosen.Blocks;
  if (blocks.size() > kSlotCount)
    s.Notes.push_back(QCoreApplication::translate("Cli", "only the first 20 of %1 pictures play").arg(blocks.size()));
  // Two limits hold: the blocks that exist and the slots the project has. A file with 25 blocks
  // fills slots 0 to 19 and leaves the other five to the note above. Decoded grows in step, so its
  // index is the slot number.
  for (std::size_t i = 0; i < blocks.size() && i < kSlotCount; ++i) {
    // The player takes a slot whose file exists as used; the pictures themselves come from the blocks.
    s.Project.PicFile[i] = ToFsPath(path);
    s.Project.Settings[i] = blocks[i].Settings;
    s.Project.PicSize[i] = blocks[i].Size;
    s.Decoded.push_back(DecodePicture(blocks[i], reading.Chosen.Orient));
  }
  return s;
}

std::optional<Source> FromDescription(const QString& path, QString& error) {
  std::optional<LoadedDescription> loaded = LoadDescription(path, error);
  if (!loaded) return std::nullopt;
  return Source{std::move(loaded->Project), {}, loaded->Desc.ModelRow, {}};
}

// The options are checked before the input is opened, so wrong usage is reported without reading a
// file.
int Run(const ParsedArgs& args, Io io) {
  if (!args.Has(QStringLiteral("-o")))
    return UsageError(
        kCommand, QCoreApplication::translate("Cli", "-o OUT.gif, -o OUT.webp, -o OUT.apng or -o DIR/ is needed"), io);
  QString why;
  const std::optional<Output> output = OutputOf(args.Value(QStringLiteral("-o")), why);
  if (!output) return UsageError(kCommand, why, io);
  // An encoder that is not available is found out before any work is done. It is a failure and not
  // wrong usage, since the command line itself is right.
  if (output->Of == Kind::Webp && !WebpAvailable())
    return Failure(kCommand, output->Path + QStringLiteral(": ") + WebpUnavailableReason(), io);
  if (output->Of == Kind::Apng && !ApngAvailable())
    return Failure(kCommand, output->Path + QStringLiteral(": ") + ApngUnavailableReason(), io);
  std::optional<std::pair<int, int>> lcd;
  if (args.Has(QStringLiteral("--lcd"))) {
    // As large as the window's LCD size bars go.
    lcd = ParseSize(args.Value(QStringLiteral("--lcd")), 1, kMaxLcdWidth, kMaxLcdHeight);
    if (!lcd) {
      return UsageError(kCommand,
                        QCoreApplication::translate("Cli", "--lcd takes WxH, W 1 to %1 and H 1 to %2")
                            .arg(kMaxLcdWidth)
                            .arg(kMaxLcdHeight),
                        io);
    }
  }
  std::optional<int> loops;
  if (args.Has(QStringLiteral("--loops"))) {
    loops = ParseInt(args.Value(QStringLiteral("--loops")), kMinTimes, kMaxTimes);
    if (!loops) {
      return UsageError(kCommand,
                        QCoreApplication::translate("Cli", "--loops takes a number of passes, %1 to %2")
                            .arg(kMinTimes)
                            .arg(kMaxTimes),
                        io);
    }
  }
  int scale = 1;
  if (args.Has(QStringLiteral("--scale"))) {
    const std::optional<int> s = ParseInt(args.Value(QStringLiteral("--scale")), 1, kMaxScale);
    if (!s) return UsageError(kCommand, QCoreApplication::translate("Cli", "--scale takes 1 to %1").arg(kMaxScale), io);
    scale = *s;
  }
  PlaybackOptions options;
  if (args.Has(QStringLiteral("--max-frames"))) {
    const std::optional<int> m = ParseInt(args.Value(QStringLiteral("--max-frames")), 1, 1000000);
    if (!m) return UsageError(kCommand, QCoreApplication::translate("Cli", "--max-frames takes 1 to 1000000"), io);
    options.MaxSteps = *m;
  }

  const QString input = args.Positional[0];
  QString error;
  // Only the name decides: .json in upper or lower case is read as a description, everything else
  // as an animation file.
  std::optional<Source> source = input.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)
                                     ? FromDescription(input, error)
                                     : FromAniFile(input, error);
  if (!source) return Failure(kCommand, error, io);
  // The picture files of a description are still to be read during rendering, so the project is
  // passed along to have them among the inputs. An animation file is the only input of its own
  // run.
  const QStringList inputs = source->Decoded.empty() ? DescriptionInputs(input, source->Project) : QStringList{input};
  // A folder is checked for inputs whose names have the form of frame files, a single output file
  // for being an input itself.
  const std::optional<QString> replaced =
      output->Of == Kind::Frames ? InputInFolder(output->Path, inputs, IsFrameFileName) : InputAt(output->Path, inputs);
  // The message gets -o as it was typed, since output->Path has lost the suffix of NAME.png.
  if (const int refused = RefuseOutputOverInput(kCommand, args.Value(QStringLiteral("-o")), replaced, io))
    return refused;
  for (const QString& note : source->Notes) Note(kCommand, input + QStringLiteral(": ") + note, io);

  AnimationProject& project = source->Project;
  // An explicit --lcd wins over the model's size. The row is tested before it is used as an index,
  // and with neither of them there is no size to play at, so the run stops.
  if (lcd) {
    project.LcdWidth = lcd->first;
    project.LcdHeight = lcd->second;
  } else if (source->ModelRow >= 0) {
    project.LcdWidth = AniVerPresets[source->ModelRow].LcdWidth;
    project.LcdHeight = AniVerPresets[source->ModelRow].LcdHeight;
  } else {
    return Failure(
        kCommand,
        QCoreApplication::translate("Cli", "%1: the model code belongs to no model; give the LCD size with --lcd WxH")
            .arg(input),
        io);
  }
  // An endless animation would not end by itself, so it gets one pass unless --loops says
  // otherwise. With a finite count the cap is kMaxTimes, which leaves the end to the count in the
  // header. Given --loops 2, the cap is 2 in both cases.
  options.MaxPasses = loops.value_or(project.Header.Times == kEndlessTimes ? 1 : kMaxTimes);

  const std::vector<MonoImage>& decoded = source->Decoded;
  // Gives the renderer the picture of a slot, from the decoded blocks or from the slot's file on
  // disk; an empty result means that there is none to be had. It captures by reference, so source
  // must outlive the rendering, as it does here.
  const PictureSource pictures = [&](int slot) -> std::optional<MonoImage> {
    if (!decoded.empty()) {
      if (slot < 0 || static_cast<std::size_t>(slot) >= decoded.size()) return std::nullopt;
      return decoded[static_cast<std::size_t>(slot)];
    }
    MonoImage image;
    const PicSizeBytes size = project.PicSize[slot];
    if (ReadMonoPixels(project.PicFile[slot], size.Width, size.Height, image) != PixelRead::Ok) return std::nullopt;
    return image;
  };
  const Rendering r = output->Of == Kind::Frames ? RenderPngFrames(output->Path, project, pictures, options, scale)
                      : output->Of == Kind::Webp ? RenderWebp(output->Path, project, pictures, options, scale)
                      : output->Of == Kind::Apng ? RenderApng(output->Path, project, pictures, options, scale)
                                                 : RenderGif(output->Path, project, pictures, options, scale);
  const Playback& playback = r.Run;
  // Tested before the save result, so that the message names the picture that could not be read
  // and not the output. For an animation file PicFile holds the path of the file itself, so that
  // is what is shown.
  if (playback.FailedSlot >= 0) {
    return Failure(kCommand,
                   QCoreApplication::translate("Cli", "%1: cannot be read as a 1-bit bitmap")
                       .arg(FromFsPath(project.PicFile[playback.FailedSlot])),
                   io);
  }
  // This case has its own message because the cause lies in the input; the general save failure
  // below names the output.
  if (r.Saved.Outcome == SaveOutcome::NoPictures) {
    return Failure(kCommand,
                   QCoreApplication::translate("Cli", "%1: nothing to show: no slot holds a picture").arg(input), io);
  }
  if (!r.Saved.Ok()) return Failure(kCommand, r.FailedPath + QStringLiteral(": ") + SaveFailureText(r.Saved), io);
  const QString seconds = QString::number(playback.TotalMs / 1000.0, 'f', 2);
  const QString passes = playback.Passes == 1 ? QCoreApplication::translate("Cli", "1 pass")
                                              : QCoreApplication::translate("Cli", "%1 passes").arg(playback.Passes);
  io.Out << (playback.Loops
                 ? QCoreApplication::translate("Cli", "%1: %2 frames from %3 steps, %4 s, %5, loops for ever")
                 : QCoreApplication::translate("Cli", "%1: %2 frames from %3 steps, %4 s, %5"))
                .arg(output->Path, QString::number(playback.Frames), QString::number(playback.Steps), seconds, passes)
         << "\n";
  // A capped run has been saved and reported above; the exit code still tells that the animation
  // was cut short.
  if (playback.Capped) return Failure(kCommand, input + QStringLiteral(": ") + playback.CapReason, io);
  return kExitOk;
}

}  // namespace

Command RenderCommand() {
  return Command{
      kCommand,
      QStringLiteral(
          "FILE.ani|DESCRIPTION.json -o OUT.gif|OUT.webp|OUT.apng|DIR/|NAME.png [--lcd WxH] [--loops N] [--scale N] "
          "[--max-frames N]"),
      QCoreApplication::translate(
          "Cli", "Play an animation as the window's preview does, into an animated GIF, WebP or PNG, or PNG frames."),
      QCoreApplication::translate(
          "Cli",
          "Every step of a move is one frame of 10 ms; a picture's hold lengthens the frame it ends on.\n"
          "Motion, clipping to the LCD, clears and holds are the preview player's own. The frames begin\n"
          "with the first picture (the preview's 100 ms start is left out). An animation that loops for\n"
          "ever (loop count 255) gives a file that loops for ever; one with a loop count plays that many\n"
          "passes once. A GIF's delays are in hundredths of a second; an animated WebP or PNG (.apng,\n"
          "both lossless) keeps every frame's duration in ms exactly, 10 ms steps included (an APNG's\n"
          "last frame, when the run ends on it, takes the delay of the one before). When the output is a\n"
          "folder (an existing one, or a name ending in '/') each frame is a PNG file, frame-00001.png\n"
          "..., and frames.txt lists them with their durations in ms; NAME.png puts them into the folder\n"
          "NAME. Frames are written as they are played, and the file or the set of frames replaces what\n"
          "was there only once it is complete. Any other output name is refused.\n"
          "\n"
          "Options:\n"
          "  -o OUT                    OUT.gif, OUT.webp, OUT.apng, or the folder for PNG frames (DIR/ or\n"
          "                            NAME.png)\n"
          "  --lcd WxH                 the LCD size, at most %1x%2 as in the window; default the\n"
          "                            model's (159x96 or 130x64)\n"
          "  --loops N                 passes to play at most; default 1 for an endless animation\n"
          "  --scale N                 each LCD pixel as N x N pixels; default 1\n"
          "  --max-frames N            stop after N steps (default 20000): a move whose steps never\n"
          "                            reach its end would play for ever. Hitting it writes what was\n"
          "                            played, says why, and exits with 1\n")
          .arg(kMaxLcdWidth)
          .arg(kMaxLcdHeight),
      {{QStringLiteral("-o"), true},
       {QStringLiteral("--lcd"), true},
       {QStringLiteral("--loops"), true},
       {QStringLiteral("--scale"), true},
       {QStringLiteral("--max-frames"), true}},
      1,
      1,
      Run};
}

}  // namespace mirelo::cli
