#include <QFileInfo>

#include "bmp/bmp_writer.h"
#include "cli/commands.h"
#include "document/file_io.h"
#include "document/picture_file.h"

namespace mirelo::cli {

namespace {

const QString kCommand = QStringLiteral("convert");

int Run(const ParsedArgs& args, Io io) {
  if (!args.Has(QStringLiteral("-o"))) return UsageError(kCommand, QStringLiteral("-o OUT.bmp is needed"), io);
  const QString output = args.Value(QStringLiteral("-o"));
  if (QFileInfo(output).suffix().compare(u"bmp", Qt::CaseInsensitive) != 0) {
    return UsageError(
        kCommand, QStringLiteral("-o %1: convert writes a 1-bit BMP only; give a name ending in .bmp").arg(output), io);
  }
  MonoOptions options;
  if (args.Has(QStringLiteral("--threshold")) && args.Has(QStringLiteral("--dither"))) {
    return UsageError(kCommand, QStringLiteral("--threshold and --dither exclude each other"), io);
  }
  if (args.Has(QStringLiteral("--threshold"))) {
    const std::optional<int> t = ParseInt(args.Value(QStringLiteral("--threshold")), 0, 256);
    if (!t) return UsageError(kCommand, QStringLiteral("--threshold takes a grey level 0 to 256"), io);
    options.Threshold = *t;
  }
  if (args.Has(QStringLiteral("--dither"))) {
    const QString method = args.Value(QStringLiteral("--dither"));
    if (method == u"floyd-steinberg") {
      options.Method = Dither::FloydSteinberg;
    } else if (method == u"atkinson") {
      options.Method = Dither::Atkinson;
    } else if (method == u"ordered") {
      options.Method = Dither::Ordered;
    } else {
      return UsageError(kCommand, QStringLiteral("--dither takes floyd-steinberg, atkinson or ordered"), io);
    }
  }
  options.Invert = args.Has(QStringLiteral("--invert"));
  std::optional<QSize> fit;
  if (args.Has(QStringLiteral("--fit"))) {
    const auto size = ParseSize(args.Value(QStringLiteral("--fit")), 1, kMaxPictureSide, kMaxPictureSide);
    if (!size) return UsageError(kCommand, QStringLiteral("--fit takes WxH, each 1 to %1").arg(kMaxPictureSide), io);
    fit = QSize(size->first, size->second);
  }

  const QString input = args.Positional[0];
  QString error;
  const std::optional<QImage> image = ReadPictureFile(input, error);
  if (!image) return Failure(kCommand, input + QStringLiteral(": ") + error, io);
  const std::optional<MonoImage> mono = ToAdmittedMono(*image, options, fit);
  if (!mono) {
    return Failure(kCommand,
                   QStringLiteral("%1: %2x%3 is larger than the %4x%4 the window admits; --fit WxH scales it down")
                       .arg(input)
                       .arg(image->width())
                       .arg(image->height())
                       .arg(kMaxPictureSide),
                   io);
  }
  const SaveResult written = WriteFileAtomically(output, StandardBmpBytes(*mono));
  if (!written.Ok()) return Failure(kCommand, output + QStringLiteral(": ") + SaveFailureText(written), io);
  return kExitOk;
}

}  // namespace

const Command& ConvertCommand() {
  static const Command command{
      kCommand,
      QStringLiteral(
          "IMAGE -o OUT.bmp [--threshold N | --dither floyd-steinberg|atkinson|ordered] [--invert] [--fit WxH]"),
      QStringLiteral("Turn any picture Qt reads into a 1-bit BMP that the window admits."),
      QStringLiteral("PNG, JPEG, GIF, BMP of any depth and the other formats Qt reads. Transparent parts count as\n"
                     "white. Each pixel's grey level (0 black to 255 white) decides: by a threshold (default 128: a\n"
                     "level below it is dark) or by a dither. The result is at most %1 x %1. It is always a BMP: an\n"
                     "output name that does not end in .bmp is refused.\n"
                     "\n"
                     "Options:\n"
                     "  -o OUT.bmp                the bitmap to write\n"
                     "  --threshold N             grey levels below N (0 to 256) are dark\n"
                     "  --dither METHOD           floyd-steinberg, atkinson or ordered (an 8 x 8 Bayer matrix)\n"
                     "  --invert                  swap dark and light\n"
                     "  --fit WxH                 scale to fit inside W x H (each 1 to %1), keeping the aspect\n")
          .arg(kMaxPictureSide),
      {{QStringLiteral("-o"), true},
       {QStringLiteral("--threshold"), true},
       {QStringLiteral("--dither"), true},
       {QStringLiteral("--invert"), false},
       {QStringLiteral("--fit"), true}},
      1,
      1,
      Run};
  return command;
}

}  // namespace mirelo::cli
