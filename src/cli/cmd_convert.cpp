#include <QFileInfo>
#include <tuple>

#include "bmp/bmp_writer.h"
#include "cli/commands.h"
#include "cli/convert_video.h"
#include "document/file_io.h"
#include "document/output_check.h"
#include "document/picture_convert.h"

namespace mirelo::cli {

namespace {

const QString kCommand = QStringLiteral("convert");

// --lcd takes the LCD's size or a model of the model box.
std::optional<QSize> ParseLcd(const QString& text) {
  if (const int row = ModelRowByName(text.toStdString()); row >= 0) {
    return QSize(AniVerPresets[row].LcdWidth, AniVerPresets[row].LcdHeight);
  }
  const std::optional<std::pair<int, int>> size = ParseSize(text, 1, kMaxLcdWidth, kMaxLcdHeight);
  if (!size) return std::nullopt;
  return QSize(size->first, size->second);
}

int Run(const ParsedArgs& args, Io io) {
  if (!args.Has(QStringLiteral("-o"))) return UsageError(kCommand, QStringLiteral("-o OUT.bmp is needed"), io);
  const QString output = args.Value(QStringLiteral("-o"));
  const bool video = IsVideoConversion(args);
  if (!video && QFileInfo(output).suffix().compare(u"bmp", Qt::CaseInsensitive) != 0) {
    return UsageError(
        kCommand, QStringLiteral("-o %1: convert writes a 1-bit BMP only; give a name ending in .bmp").arg(output), io);
  }
  ConvertSettings settings;
  if (args.Has(QStringLiteral("--threshold")) && args.Has(QStringLiteral("--dither"))) {
    return UsageError(kCommand, QStringLiteral("--threshold and --dither exclude each other"), io);
  }
  if (args.Has(QStringLiteral("--threshold"))) {
    const std::optional<int> t = ParseInt(args.Value(QStringLiteral("--threshold")), kMinThreshold, kMaxThreshold);
    if (!t) {
      return UsageError(kCommand,
                        QStringLiteral("--threshold takes a grey level %1 to %2").arg(kMinThreshold).arg(kMaxThreshold),
                        io);
    }
    settings.Threshold = *t;
  }
  if (args.Has(QStringLiteral("--dither"))) {
    const QString method = args.Value(QStringLiteral("--dither"));
    if (method == u"floyd-steinberg") {
      settings.Method = Dither::FloydSteinberg;
    } else if (method == u"atkinson") {
      settings.Method = Dither::Atkinson;
    } else if (method == u"ordered") {
      settings.Method = Dither::Ordered;
    } else {
      return UsageError(kCommand, QStringLiteral("--dither takes floyd-steinberg, atkinson or ordered"), io);
    }
  }
  for (const auto& [name, low, high, field] :
       {std::tuple{QStringLiteral("--brightness"), kMinBrightness, kMaxBrightness, &settings.Brightness},
        std::tuple{QStringLiteral("--contrast"), kMinContrast, kMaxContrast, &settings.Contrast}}) {
    if (!args.Has(name)) continue;
    const std::optional<int> value = ParseInt(args.Value(name), low, high);
    if (!value) return UsageError(kCommand, QStringLiteral("%1 takes %2 to %3").arg(name).arg(low).arg(high), io);
    *field = *value;
  }
  settings.Invert = args.Has(QStringLiteral("--invert"));
  if (args.Has(QStringLiteral("--fit")) && args.Has(QStringLiteral("--lcd"))) {
    return UsageError(kCommand, QStringLiteral("--fit and --lcd exclude each other"), io);
  }
  if (args.Has(QStringLiteral("--fit"))) {
    const std::optional<std::pair<int, int>> fit =
        ParseSize(args.Value(QStringLiteral("--fit")), 1, kMaxPictureSide, kMaxPictureSide);
    if (!fit) return UsageError(kCommand, QStringLiteral("--fit takes WxH, each 1 to %1").arg(kMaxPictureSide), io);
    settings.Size = SizeMode::Fit;
    settings.Box = QSize(fit->first, fit->second);
  }
  if (args.Has(QStringLiteral("--lcd"))) {
    const std::optional<QSize> lcd = ParseLcd(args.Value(QStringLiteral("--lcd")));
    if (!lcd) {
      return UsageError(kCommand,
                        QStringLiteral("--lcd takes WxH (up to %1x%2) or a model: %3, in any case")
                            .arg(kMaxLcdWidth)
                            .arg(kMaxLcdHeight)
                            .arg(QString::fromStdString(ModelShortNames())),
                        io);
    }
    settings.Size = SizeMode::Fit;
    settings.Box = *lcd;
  }

  if (video) return ConvertVideo(args, settings, io);

  const QString input = args.Positional[0];
  if (const int refused = RefuseOutputOverInput(kCommand, output, InputAt(output, {input}), io)) return refused;
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(input, error);
  if (!picture) return Failure(kCommand, input + QStringLiteral(": ") + error, io);
  const std::optional<MonoImage> mono = ConvertFrame(*picture, 0, settings, error);
  if (!mono) {
    return Failure(kCommand, input + QStringLiteral(": ") + error + QStringLiteral("; --fit WxH scales it down"), io);
  }
  const std::vector<std::uint8_t> bmp = StandardBmpBytes(*mono);
  const SaveResult written = WriteFileAtomically(output, bmp);
  if (!written.Ok()) return Failure(kCommand, output + QStringLiteral(": ") + SaveFailureText(written), io);
  return kExitOk;
}

}  // namespace

QString ModelNames() { return QString::fromStdString(ModelShortNames()) + QStringLiteral(", in any case"); }

const Command& ConvertCommand() {
  static const Command command{
      kCommand,
      QStringLiteral("IMAGE -o OUT.bmp [--fit WxH | --lcd WxH|MODEL] [--threshold N | --dither METHOD] "
                     "[--brightness N] [--contrast N] [--invert]"
                     " | VIDEO -o DIR --frames N [--from TIME] [--to TIME] [--pick even|scenes] [OPTIONS]"),
      QStringLiteral("Turn any picture Qt reads into a 1-bit BMP that the window admits."),
      QStringLiteral(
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
          "  --dither METHOD           floyd-steinberg, atkinson or ordered (an 8 x 8 Bayer matrix)\n"
          "  --brightness N            %9 to %10: adds N x 2.55 to every level\n"
          "  --contrast N              %11 to %12: spreads the levels around 128 by 2^(N/25), so 25 doubles\n"
          "                            the spread and -25 halves it\n"
          "  --invert                  swap dark and light\n"
          "%13")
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
          .arg(VideoHelp()),
      {{QStringLiteral("-o"), true},
       {QStringLiteral("--fit"), true},
       {QStringLiteral("--lcd"), true},
       {QStringLiteral("--threshold"), true},
       {QStringLiteral("--dither"), true},
       {QStringLiteral("--brightness"), true},
       {QStringLiteral("--contrast"), true},
       {QStringLiteral("--invert"), false},
       {QStringLiteral("--frames"), true},
       {QStringLiteral("--from"), true},
       {QStringLiteral("--to"), true},
       {QStringLiteral("--pick"), true}},
      1,
      1,
      Run};
  return command;
}

}  // namespace mirelo::cli
