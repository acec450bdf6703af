// The error figure (halftone/error_figure.h) of any tool's 1-bit result against the picture it was made
// from, fitted to the result's size as mirelo's conversion fits it: what bench/dither_figures.sh holds
// other tools to.
//   dither_figure PICTURE RESULT
#include <QCoreApplication>
#include <QImage>
#include <cstdio>

#include "document/picture_convert.h"
#include "halftone/error_figure.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: dither_figure PICTURE RESULT\n");
    return 2;
  }
  QString error;
  const std::optional<mirelo::DecodedPicture> picture = mirelo::DecodePicture(QString::fromLocal8Bit(argv[1]), error);
  if (!picture) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
    return 1;
  }
  const QImage result(QString::fromLocal8Bit(argv[2]));
  mirelo::ConvertSettings fit;
  fit.Size = mirelo::SizeMode::Fit;
  fit.Box = QSize(159, 96);
  const std::optional<mirelo::PreparedFrame> frame = mirelo::PrepareFrame(*picture, 0, fit, error);
  if (!frame || result.width() != frame->Width || result.height() != frame->Height) {
    std::fprintf(stderr, "%s: not a picture of %dx%d\n", argv[2], frame ? frame->Width : 0, frame ? frame->Height : 0);
    return 1;
  }
  std::vector<std::uint8_t> light(frame->Seen.size());
  for (int y = 0; y < result.height(); ++y) {
    for (int x = 0; x < result.width(); ++x) {
      light[static_cast<std::size_t>(y) * result.width() + x] = qGray(result.pixel(x, y)) >= 128;
    }
  }
  std::printf("%.2f\n", mirelo::ErrorFigure(frame->Seen, light, frame->Width, frame->Height));
  return 0;
}
