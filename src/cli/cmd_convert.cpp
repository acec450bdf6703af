/*
 * Implements the convert subcommand, which turns a picture into a 1-bit BMP or passes a video on
 * to ConvertVideo. Run first turns the options into one ConvertSettings, which both ways share,
 * and reports a bad value as a usage error before any picture is decoded. For a picture it then
 * decodes, picks a method if none was asked for, converts the first frame, and writes the gallery,
 * the report and the BMP in that order. ConvertCommand supplies the option table and the help.
 */
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <tuple>

#include "bmp/bmp_writer.h"
#include "cli/commands.h"
#include "cli/convert_video.h"
#include "document/dither_gallery.h"
#include "document/file_io.h"
#include "document/output_check.h"
#include "document/picture_convert.h"

namespace mirelo::cli {

namespace {

const QString kCommand = QStringLiteral("convert");

// --lcd takes the LCD's size or a model of the model box.
std::optional<QSize> ParseLcd(const QString& text) {
  // The model name is tried first, and a negative row means that no model matched. Only then is
  // the text read as a size, so "128x64" reaches ParseSize.
  if (const int row = ModelRowByName(text.toStdString()); row >= 0) {
    return QSize(AniVerPresets[row].LcdWidth, AniVerPresets[row].LcdHeight);
  }
  const std::optional<std::pair<int, int>> size = ParseSize(text, 1, kMaxLcdWidth, kMaxLcdHeight);
  if (!size) return std::nullopt;
  return QSize(size->first, size->second);
}

QString DitherNames() {
  QStringList names;
  // The length is passed along with the pointer, so the name needs no closing null character.
  for (const DitherInfo& d : Dithers())
    names.push_back(QString::fromUtf8(d.Name.data(), static_cast<qsizetype>(d.Name.size())));
  return names.join(QStringLiteral(", "));
}

// A decimal number within [low, high].
std::optional<float> ParseNumber(const QString& text, float low, float high) {
  bool ok = false;
  const float v = text.toFloat(&ok);
  // Written as a negated "inside the range" so that NaN is refused too: toFloat accepts "nan", and
  // NaN fails both comparisons. A test such as v < low || v > high would let it through.
  if (!ok || !(v >= low && v <= high)) return std::nullopt;
  return v;
}

// --serpentine, --tone, --levels, --gamma and --sharpen; false after a usage error has been reported.
bool ParseShadingOptions(const ParsedArgs& args, ConvertSettings& settings, Io io) {
  // Each option may be given once, but these are two different names, so ParseArgs cannot see the
  // conflict.
  if (args.Has(QStringLiteral("--serpentine")) && args.Has(QStringLiteral("--no-serpentine"))) {
    UsageError(kCommand, QCoreApplication::translate("Cli", "--serpentine and --no-serpentine exclude each other"), io);
    return false;
  }
  // --serpentine alone changes nothing, since it only states the default.
  if (args.Has(QStringLiteral("--no-serpentine"))) settings.Serpentine = false;
  if (args.Has(QStringLiteral("--tone"))) {
    const QString tone = args.Value(QStringLiteral("--tone"));
    if (tone == u"linear") {
      settings.Mix = ToneMix::Linear;
    } else if (tone == u"perceptual") {
      settings.Mix = ToneMix::Perceptual;
    } else {
      UsageError(kCommand, QCoreApplication::translate("Cli", "--tone takes linear or perceptual"), io);
      return false;
    }
  }
  if (args.Has(QStringLiteral("--levels"))) {
    const QString levels = args.Value(QStringLiteral("--levels"));
    const QStringList parts = levels.split(u',');
    // Both stay empty unless the value has exactly two parts, so "auto" and "1,2,3" leave them
    // unset and the chain below needs no further check of the count.
    std::optional<int> black, white;
    if (parts.size() == 2) {
      black = ParseInt(parts[0], 0, 254);
      white = ParseInt(parts[1], 1, 255);
    }
    if (levels == u"auto") {
      // The two level fields keep their defaults here; only the flag asks for the picture's own
      // points.
      settings.AutoLevels = true;
    } else if (black && white && *black < *white) {
      settings.LevelsBlack = *black;
      settings.LevelsWhite = *white;
    } else {
      UsageError(kCommand, QCoreApplication::translate("Cli", "--levels takes B,W (0 <= B < W <= 255) or auto"), io);
      return false;
    }
  }
  if (args.Has(QStringLiteral("--gamma"))) {
    const std::optional<float> g = ParseNumber(args.Value(QStringLiteral("--gamma")), kMinGamma, kMaxGamma);
    if (!g) {
      UsageError(kCommand, QCoreApplication::translate("Cli", "--gamma takes %1 to %2").arg(kMinGamma).arg(kMaxGamma),
                 io);
      return false;
    }
    settings.Gamma = *g;
  }
  if (args.Has(QStringLiteral("--sharpen"))) {
    // split gives at least one part even for text without a comma, so parts[0] exists.
    const QStringList parts = args.Value(QStringLiteral("--sharpen")).split(u',');
    const std::optional<float> amount = ParseNumber(parts[0], 0, kMaxSharpenAmount);
    // "1.5" takes the default radius, while "1.5," has an empty second part and is refused. Three
    // parts would also get the default here, which is why the count is tested again below.
    const std::optional<float> radius = parts.size() == 2 ? ParseNumber(parts[1], kMinSharpenRadius, kMaxSharpenRadius)
                                                          : std::optional<float>(kDefaultSharpenRadius);
    if (parts.size() > 2 || !amount || !radius) {
      UsageError(kCommand,
                 QCoreApplication::translate(
                     "Cli", "--sharpen takes AMOUNT (0 to %1) or AMOUNT,RADIUS (RADIUS %2 to %3 pixels)")
                     .arg(kMaxSharpenAmount)
                     .arg(kMinSharpenRadius)
                     .arg(kMaxSharpenRadius),
                 io);
      return false;
    }
    settings.SharpenAmount = *amount;
    settings.SharpenRadius = *radius;
  }
  return true;
}

// Converts frame 0 by the gallery's methods with the same settings and writes the tiles as one
// PNG. It reports its own failure, so the caller only has to return the exit code.
bool WriteGallery(const QString& path, const DecodedPicture& picture, const ConvertSettings& settings, Io io) {
  QString error;
  const std::vector<GalleryTile> tiles = MakeGallery(picture, 0, settings, error);
  if (tiles.empty()) {
    Failure(kCommand, path + QStringLiteral(": ") + error, io);
    return false;
  }
  const QSize tile(tiles[0].Image.Width, tiles[0].Image.Height);
  // Small tiles are enlarged by a whole factor from 1 to 4, aiming at about 480 pixels a tile. A
  // width of 128 gives 480 / 128 = 3; 64 gives 7, held to 4; 1000 gives 0, raised to 1. The inner
  // max keeps a width of 0 from dividing by zero.
  const QImage image = GalleryImage(tiles, std::max(1, std::min(4, 480 / std::max(1, tile.width()))), settings.Method);
  // The PNG is encoded in memory first, so a failed encoding leaves the file at `path` untouched.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    Failure(kCommand, QCoreApplication::translate("Cli", "%1: the gallery could not be encoded").arg(path), io);
    return false;
  }
  const SaveResult written = WriteFileAtomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!written.Ok()) {
    Failure(kCommand, path + QStringLiteral(": ") + SaveFailureText(written), io);
    return false;
  }
  return true;
}

// All option checks come before the work, so a usage error leaves nothing written. The settings
// start from their defaults, and an option that is not given leaves its field alone.
int Run(const ParsedArgs& args, Io io) {
  if (!args.Has(QStringLiteral("-o")))
    return UsageError(kCommand, QCoreApplication::translate("Cli", "-o OUT.bmp is needed"), io);
  const QString output = args.Value(QStringLiteral("-o"));
  const bool video = IsVideoConversion(args);
  // For a video -o names a directory, so the suffix test is for pictures only. It looks at the
  // last suffix in any case: "a.BMP" passes, "a.bmp.png" does not.
  if (!video && QFileInfo(output).suffix().compare(u"bmp", Qt::CaseInsensitive) != 0) {
    return UsageError(
        kCommand,
        QCoreApplication::translate("Cli", "-o %1: convert writes a 1-bit BMP only; give a name ending in .bmp")
            .arg(output),
        io);
  }
  ConvertSettings settings;
  // A threshold is itself one of the methods --dither can name, so giving both would leave open
  // which one decides.
  if (args.Has(QStringLiteral("--threshold")) && args.Has(QStringLiteral("--dither"))) {
    return UsageError(kCommand, QCoreApplication::translate("Cli", "--threshold and --dither exclude each other"), io);
  }
  if (args.Has(QStringLiteral("--threshold"))) {
    const std::optional<int> t = ParseInt(args.Value(QStringLiteral("--threshold")), kMinThreshold, kMaxThreshold);
    if (!t) {
      return UsageError(kCommand,
                        QCoreApplication::translate("Cli", "--threshold takes a grey level %1 to %2")
                            .arg(kMinThreshold)
                            .arg(kMaxThreshold),
                        io);
    }
    settings.Threshold = *t;
  }
  if (args.Has(QStringLiteral("--dither"))) {
    const QString method = args.Value(QStringLiteral("--dither"));
    const std::optional<Dither> d = DitherByName(method.toStdString());
    if (!d) return UsageError(kCommand, QCoreApplication::translate("Cli", "--dither takes %1").arg(DitherNames()), io);
    settings.Method = *d;
  }
  // The message is already out when this returns false, so only the code is returned.
  if (!ParseShadingOptions(args, settings, io)) return kExitUsage;
  // Brightness and contrast differ only in name, range and target, so they share one loop. Each
  // tuple ends in a pointer to the settings field, through which the checked value is stored; the
  // tuples themselves are const, the fields are not.
  for (const auto& [name, low, high, field] :
       {std::tuple{QStringLiteral("--brightness"), kMinBrightness, kMaxBrightness, &settings.Brightness},
        std::tuple{QStringLiteral("--contrast"), kMinContrast, kMaxContrast, &settings.Contrast}}) {
    if (!args.Has(name)) continue;
    const std::optional<int> value = ParseInt(args.Value(name), low, high);
    if (!value)
      return UsageError(kCommand, QCoreApplication::translate("Cli", "%1 takes %2 to %3").arg(name).arg(low).arg(high),
                        io);
    *field = *value;
  }
  // A flag carries no value, so its presence is the setting.
  settings.Invert = args.Has(QStringLiteral("--invert"));
  // Both options set Size and Box, so together the later block would silently win.
  if (args.Has(QStringLiteral("--fit")) && args.Has(QStringLiteral("--lcd"))) {
    return UsageError(kCommand, QCoreApplication::translate("Cli", "--fit and --lcd exclude each other"), io);
  }
  if (args.Has(QStringLiteral("--fit"))) {
    const std::optional<std::pair<int, int>> fit =
        ParseSize(args.Value(QStringLiteral("--fit")), 1, kMaxPictureSide, kMaxPictureSide);
    if (!fit)
      return UsageError(kCommand,
                        QCoreApplication::translate("Cli", "--fit takes WxH, each 1 to %1").arg(kMaxPictureSide), io);
    // Size and Box belong together: Box is the frame to fit into, here W by H as given, for --lcd
    // the size of the display.
    settings.Size = SizeMode::Fit;
    settings.Box = QSize(fit->first, fit->second);
  }
  if (args.Has(QStringLiteral("--lcd"))) {
    const std::optional<QSize> lcd = ParseLcd(args.Value(QStringLiteral("--lcd")));
    if (!lcd) {
      return UsageError(kCommand,
                        QCoreApplication::translate("Cli", "--lcd takes WxH (up to %1x%2) or a model: %3, in any case")
                            .arg(kMaxLcdWidth)
                            .arg(kMaxLcdHeight)
                            .arg(QString::fromStdString(ModelShortNames())),
                        io);
    }
    settings.Size = SizeMode::Fit;
    settings.Box = *lcd;
  }

  // Everything above applies to videos as well. What follows, from the overwrite check to the
  // report, is for a single picture.
  if (video) return ConvertVideo(args, settings, io);

  const QString input = args.Positional[0];
  // Compared before decoding, so an output that is the input is refused without reading the
  // picture.
  if (const int refused = RefuseOutputOverInput(kCommand, output, InputAt(output, {input}), io)) return refused;
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(input, error);
  if (!picture) return Failure(kCommand, input + QStringLiteral(": ") + error, io);
  // Either option is an explicit choice and must not be overridden. Frames is tested before frame
  // 0 is used. The method goes into the settings, so the conversion, the gallery and the report
  // all work with the same one.
  if (!args.Has(QStringLiteral("--dither")) && !args.Has(QStringLiteral("--threshold")) && !picture->Frames.empty()) {
    // As the import dialog proposes: a threshold for a drawing, a dither for a photo.
    settings.Method = ProposedDither(picture->Frames[0].Grey, picture->FrameCount > 1);
  }
  double figure = 0;
  // The error figure comes back through the last argument and is used only by --report.
  const std::optional<MonoImage> mono = ConvertFrame(*picture, 0, settings, error, &figure);
  if (!mono) {
    return Failure(
        kCommand,
        input + QStringLiteral(": ") + QCoreApplication::translate("Cli", "%1; --fit WxH scales it down").arg(error),
        io);
  }
  // The gallery comes before the BMP, so if it fails the command ends with no BMP written. If the
  // BMP fails later, the gallery stays.
  if (args.Has(QStringLiteral("--gallery")) &&
      !WriteGallery(args.Value(QStringLiteral("--gallery")), *picture, settings, io)) {
    return kExitFailure;
  }
  if (args.Has(QStringLiteral("--report"))) {
    // The figure is shown with two decimals, 3.14159 as 3.14. The method's name is read from the
    // settings, so it also shows which one was proposed when none was given.
    io.Out << QCoreApplication::translate("Cli", "%1: error figure %2 (%3)")
                  .arg(output)
                  .arg(figure, 0, 'f', 2)
                  .arg(QString::fromUtf8(DitherInfoOf(settings.Method).Name.data(),
                                         static_cast<qsizetype>(DitherInfoOf(settings.Method).Name.size())))
           << "\n";
  }
  // The whole file is built in memory and handed over in one piece, so the write is the last step
  // that can fail.
  const std::vector<std::uint8_t> bmp = StandardBmpBytes(*mono);
  const SaveResult written = WriteFileAtomically(output, bmp);
  if (!written.Ok()) return Failure(kCommand, output + QStringLiteral(": ") + SaveFailureText(written), io);
  return kExitOk;
}

}  // namespace

// Sits outside the unnamed namespace, so other source files can call it too; the help below uses
// it for --lcd.
QString ModelNames() {
  return QCoreApplication::translate("Cli", "%1, in any case").arg(QString::fromStdString(ModelShortNames()));
}

// Every option Run or ConvertVideo reads must be in the table at the end, or ParseArgs refuses it
// as unknown. The bool beside a name says whether it takes a value: with false, "--invert a.png"
// leaves a.png as the picture, with true it would be swallowed. The help's numbers follow the
// order of the arg calls, not of the text, so %13 and %14 (gamma) stand above %9 (brightness). One
// positional is required, the picture or the video.
Command ConvertCommand() {
  return Command{
      kCommand,
      QStringLiteral(
          "IMAGE -o OUT.bmp [--fit WxH | --lcd WxH|MODEL] [--threshold N | --dither METHOD] "
          "[--serpentine | --no-serpentine] [--tone linear|perceptual] [--levels B,W|auto] [--gamma G] "
          "[--sharpen AMOUNT[,RADIUS]] [--brightness N] [--contrast N] [--invert] [--report] [--gallery OUT.png]"
          " | VIDEO -o DIR --frames N [--from TIME] [--to TIME] [--pick even|scenes] [OPTIONS]"),
      QCoreApplication::translate("Cli", "Turn any picture Qt reads into a 1-bit BMP that the window admits."),
      QCoreApplication::translate(
          "Cli",
          "PNG, JPEG, GIF, BMP of any depth and the other formats Qt reads; of an animation, its first frame.\n"
          "Transparent parts count as white. Each pixel's grey level (0 black to 255 white, its colours as\n"
          "a person sees them) decides, after brightness and contrast: by a threshold (a level below it is\n"
          "dark; by default the picture's own, found by Otsu's method from its levels before brightness and\n"
          "contrast) or by a dither. The result keeps the picture's size, at most %1 x %1, unless --fit or\n"
          "--lcd scales it. A picture may have at most %2 megapixels; JPEG and PNG are decoded at a\n"
          "reduced size, any other format is read whole and may have at most %3. It is always a BMP: an\n"
          "output name that does not end in .bmp is refused.\n"
          "\n"
          "Options:\n"
          "  -o OUT.bmp                the bitmap to write\n"
          "  --fit WxH                 scale to fit inside W x H (each 1 to %1), keeping the aspect\n"
          "  --lcd WxH|MODEL           scale to fit inside the LCD: its size (up to %4x%5) or a model\n"
          "                            (%6)\n"
          "  --threshold N             grey levels below N (%7 to %8) are dark\n"
          "  --dither METHOD           threshold (the default: Otsu's or --threshold), error diffusion\n"
          "                            (floyd-steinberg, jarvis, stucki, burkes, sierra, sierra2,\n"
          "                            sierra-lite, atkinson, ostromoukhov, zhou-fang, riemersma along a\n"
          "                            Hilbert curve, dbs: a direct binary search for the result closest\n"
          "                            to the picture as seen) or a threshold map (bayer2, bayer4, bayer8 also\n"
          "                            called ordered, bayer16, clustered, blue-noise)\n"
          "  --serpentine              error diffusion scans every other row right to left (the default)\n"
          "  --no-serpentine           every row left to right\n"
          "  --tone linear|perceptual  mix in linear light (the default: a grey keeps the light it stands\n"
          "                            for) or in grey levels (a grey of 128 half dark)\n"
          "  --levels B,W|auto         black and white points (0 <= B < W <= 255), or the picture's own\n"
          "  --gamma G                 %13 to %14: levels to the power 1/G, so above 1 lightens\n"
          "  --sharpen AMOUNT[,RADIUS] unsharp mask: AMOUNT 0 to %15, RADIUS in pixels (1 unless given)\n"
          "  --brightness N            %9 to %10: adds N x 2.55 to every level\n"
          "  --contrast N              %11 to %12: spreads the levels around 128 by 2^(N/25), so 25 doubles\n"
          "                            the spread and -25 halves it\n"
          "  --invert                  swap dark and light\n"
          "  --report                  print the error figure: the RMS difference, in percent of white,\n"
          "                            of picture and result in linear light blurred by sigma 1.2 pixels\n"
          "  --gallery OUT.png         also write every method side by side, each with its figure\n"
          "%16")
          .arg(kMaxPictureSide)
          .arg(kMaxPictureMegapixels)
          .arg(kMaxWholeReadMegapixels)
          .arg(kMaxLcdWidth)
          .arg(kMaxLcdHeight)
          .arg(ModelNames())
          .arg(kMinThreshold)
          .arg(kMaxThreshold)
          .arg(kMinBrightness)
          .arg(kMaxBrightness)
          .arg(kMinContrast)
          .arg(kMaxContrast)
          .arg(kMinGamma)
          .arg(kMaxGamma)
          .arg(kMaxSharpenAmount)
          .arg(VideoHelp()),
      {{QStringLiteral("-o"), true},
       {QStringLiteral("--fit"), true},
       {QStringLiteral("--lcd"), true},
       {QStringLiteral("--threshold"), true},
       {QStringLiteral("--dither"), true},
       {QStringLiteral("--brightness"), true},
       {QStringLiteral("--contrast"), true},
       {QStringLiteral("--invert"), false},
       {QStringLiteral("--serpentine"), false},
       {QStringLiteral("--no-serpentine"), false},
       {QStringLiteral("--tone"), true},
       {QStringLiteral("--levels"), true},
       {QStringLiteral("--gamma"), true},
       {QStringLiteral("--sharpen"), true},
       {QStringLiteral("--report"), false},
       {QStringLiteral("--gallery"), true},

       {QStringLiteral("--frames"), true},
       {QStringLiteral("--from"), true},
       {QStringLiteral("--to"), true},
       {QStringLiteral("--pick"), true}},
      1,
      1,
      Run};
}

}  // namespace mirelo::cli
