#include "document/picture_import.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <utility>

#include "document/file_io.h"
#include "document/picture_gif.h"
#include "document/picture_png.h"
#include "document/picture_truncation.h"
#include "document/qt_messages.h"

namespace mirelo {

namespace {

constexpr qint64 kPixelsPerMegapixel = 1000000;

// The file as every reader sees it, Qt's and the libraries': each read first asks whether to stop, and
// once told to, fails, so that a reader deep in a library gives up at its next read as at a file's end.
class StoppableFile : public QIODevice {
 public:
  StoppableFile(QFile& file, const StopRequest& stop) : file_(file), stop_(stop) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  bool Stopped() const { return stop_ && stop_(); }
  // Whether a reader asked for bytes at the file's end since the last call: a reader that stops at its
  // picture's own end never does.
  bool TakeRanOut() { return std::exchange(ranOut_, false); }
  bool isSequential() const override { return false; }
  qint64 size() const override { return file_.size(); }
  bool seek(qint64 position) override { return QIODevice::seek(position) && file_.seek(position); }

 protected:
  qint64 readData(char* data, qint64 length) override {
    if (Stopped()) {
      setErrorString(QString::fromUtf16(kDecodeCancelled));
      return -1;
    }
    if (length > 0 && file_.atEnd()) ranOut_ = true;
    return file_.read(data, length);
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QFile& file_;
  const StopRequest& stop_;
  bool ranOut_ = false;
};

QString Megapixels(qint64 pixels) { return QString::number(static_cast<double>(pixels) / kPixelsPerMegapixel, 'f', 1); }

QString TooManyPixels(QSize size) {
  const qint64 pixels = qint64(size.width()) * size.height();
  return QCoreApplication::translate("Reason", "%1 x %2 is %3 megapixels, more than the %4 a picture may have")
      .arg(size.width())
      .arg(size.height())
      .arg(Megapixels(pixels))
      .arg(kMaxPictureMegapixels);
}

// Checks a size the header promises; a format that cannot shrink while decoding must fit the whole read.
bool WithinLimits(QSize size, bool reducible, const QString& format, QString& error) {
  const qint64 pixels = qint64(size.width()) * size.height();
  if (pixels > kMaxPictureMegapixels * kPixelsPerMegapixel) {
    error = TooManyPixels(size);
    return false;
  }
  if (!reducible && pixels > kMaxWholeReadMegapixels * kPixelsPerMegapixel) {
    error = QStringLiteral(
                "%1 x %2 is %3 megapixels; %4 cannot be read at a reduced size, and a picture read whole may "
                "have at most %5 megapixels")
                .arg(size.width())
                .arg(size.height())
                .arg(Megapixels(pixels))
                .arg(format)
                .arg(kMaxWholeReadMegapixels);
    return false;
  }
  return true;
}

// The whole factor by which a picture of `size` is shrunk as it is decoded (see DecodeTarget).
int ReductionFactor(QSize size) {
  const QSize target = DecodeTarget(size);
  if (target.isEmpty()) return 1;
  return std::max(1, std::min(size.width() / target.width(), size.height() / target.height()));
}

DecodedFrame Frame(GreyImage grey, int delayMs) {
  DecodedFrame frame;
  frame.AutoThreshold = OtsuThreshold(grey);
  frame.Grey = std::move(grey);
  frame.DelayMs = std::max(0, delayMs);
  return frame;
}

// libjpeg decodes at M/8 of the size for M = 1 .. 8: the smallest M that still gives the target.
QSize JpegScaledSize(QSize stored) {
  const QSize target = DecodeTarget(stored);
  for (int m = 1; m < 8; ++m) {
    const QSize scaled((stored.width() * m + 7) / 8, (stored.height() * m + 7) / 8);
    if (scaled.width() >= target.width() && scaled.height() >= target.height()) return scaled;
  }
  return {};
}

QString WithMessages(const QString& reason, QtMessageCapture& capture) {
  QStringList messages = capture.Messages() + capture.Printed();
  messages.removeDuplicates();  // Qt reads a TIFF directory more than once, and libtiff warns each time
  if (messages.isEmpty()) return reason;
  return reason + QStringLiteral(" (") + messages.join(QStringLiteral("; ")) + u')';
}

std::optional<DecodedPicture> DecodePng(StoppableFile& file, QString& error) {
  PngRowReader png(file);
  if (!png.ReadHeader(error)) return std::nullopt;
  const QSize size(png.Width(), png.Height());
  if (!WithinLimits(size, !png.Interlaced(), QCoreApplication::translate("Reason", "an interlaced PNG"), error))
    return std::nullopt;
  std::optional<GreyImage> grey = png.ReadReduced(
      ReductionFactor(size), [&file] { return file.Stopped(); }, error);
  if (!grey) return std::nullopt;
  DecodedPicture picture;
  picture.Format = QStringLiteral("png");
  picture.Size = size;
  picture.Frames.push_back(Frame(std::move(*grey), 0));
  return picture;
}

std::optional<DecodedPicture> DecodeWithQt(StoppableFile& file, const QString& path, const GifLayout* gif,
                                           QString& error) {
  QtMessageCapture capture;
  // As Qt reads a named file: by the extension's reader when that reader knows the content (TGA has no
  // signature, and the ICO reader would claim it), else by whichever reader does (a PNG named .jpg).
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  QImageReader reader(&file, suffix);
  if (suffix.isEmpty() || !reader.canRead()) {
    file.seek(0);
    reader.setFormat({});
    reader.setDevice(&file);  // forgets the extension's reader
  }
  reader.setAutoTransform(true);
  if (!reader.canRead()) {
    error = QCoreApplication::translate("Reason", "not a picture Qt reads (%1)").arg(reader.errorString());
    return std::nullopt;
  }
  DecodedPicture picture;
  picture.Format = QString::fromLatin1(reader.format()).toLower();
  if (picture.Format == u"jpg") picture.Format = QStringLiteral("jpeg");  // the name follows the suffix given
  const bool jpeg = picture.Format == u"jpeg";
  QSize stored = reader.size();
  if (gif)
    stored = stored.expandedTo(
        QSize(std::max(gif->ScreenWidth, gif->ExtentWidth), std::max(gif->ScreenHeight, gif->ExtentHeight)));
  const QString formatName = QCoreApplication::translate("Reason", "a %1 picture").arg(picture.Format.toUpper());
  // A drawing has no pixels of its own: it is rendered large enough for every size the conversion makes
  // of it (twice the largest on each side), and keeps the size it declares as its own.
  const bool drawing = picture.Format == u"svg" || picture.Format == u"svgz";
  if (drawing && stored.isValid()) {
    reader.setScaledSize(FitInside(stored, QSize(2 * kMaxPictureSide, 2 * kMaxPictureSide)));
  }
  if (!drawing && stored.isValid() && !WithinLimits(stored, jpeg, formatName, error)) return std::nullopt;
  if (const QString missing = MissingPictureData(file, reader.format().toLower()); !missing.isEmpty()) {
    error = QCoreApplication::translate("Reason", "damaged %1: %2").arg(picture.Format.toUpper(), missing);
    return std::nullopt;
  }
  const bool scaled = jpeg && stored.isValid() && JpegScaledSize(stored).isValid();
  if (scaled) reader.setScaledSize(JpegScaledSize(stored));
  const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;

  const int wanted = reader.supportsAnimation() ? kMaxPictureFrames : 1;
  int factor = 1;
  while (static_cast<int>(picture.Frames.size()) < wanted) {
    if (file.Stopped()) return std::nullopt;
    file.TakeRanOut();
    const QImage image = reader.read();
    const bool ranOut = file.TakeRanOut();
    if (file.Stopped()) return std::nullopt;  // what was read before the stop is no picture
    if (image.isNull()) {
      if (!picture.Frames.empty()) break;  // a damaged later frame ends the animation there
      error = WithMessages(
          QCoreApplication::translate("Reason", "damaged %1: %2").arg(picture.Format.toUpper(), reader.errorString()),
          capture);
      return std::nullopt;
    }
    // libjpeg fills a file cut short with grey and only warns ("premature end of data segment", or "of
    // JPEG file"), or not even that when the file ends between two scans of a progressive picture, since
    // Qt then hands it an end marker of its own: a half picture is no picture.
    if (jpeg && (ranOut || capture.Contains(u"premature end"))) {
      error = QCoreApplication::translate("Reason", "damaged JPEG: the file ends before its picture does");
      return std::nullopt;
    }
    if (picture.Frames.empty()) {
      picture.Size = scaled                        ? (turned ? stored.transposed() : stored)
                     : drawing && stored.isValid() ? stored
                                                   : image.size();
      factor = ReductionFactor(image.size());
    }
    const std::size_t index = picture.Frames.size();
    const int delay = gif && index < gif->DelaysMs.size() ? gif->DelaysMs[index]
                      : reader.supportsAnimation()        ? reader.nextImageDelay()
                                                          : 0;
    picture.Frames.push_back(Frame(GreyLevels(image, factor), delay));
    if (static_cast<int>(picture.Frames.size()) >= wanted || !reader.canRead()) break;
  }
  picture.FrameCount = static_cast<int>(picture.Frames.size());
  if (gif) picture.FrameCount = std::max(picture.FrameCount, static_cast<int>(gif->DelaysMs.size()));
  if (!gif && wanted > 1) picture.FrameCount = std::max(picture.FrameCount, reader.imageCount());
  return picture;
}

}  // namespace

bool ImportReads(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  // A signature is not enough: a file cut inside its header is refused by the import too.
  QImageReader reader(path);
  return reader.canRead() && reader.size().isValid();
}

bool ImportTakesRefused(BitmapCheck refused, const QString& path) {
  const bool otherKind = refused == BitmapCheck::NotBmp || refused == BitmapCheck::NotMonochrome ||
                         refused == BitmapCheck::TooWide || refused == BitmapCheck::TooTall ||
                         refused == BitmapCheck::Compressed;
  return otherKind && ImportReads(path);
}

std::uint16_t FrameHold(int delayMs) {
  const long hold = std::lround(static_cast<double>(delayMs) / 10.0);
  return static_cast<std::uint16_t>(std::clamp<long>(hold, kMinDelay, kMaxDelay));
}

QSize FitInside(QSize size, QSize box) {
  if (size.isEmpty() || box.isEmpty()) return {};
  const qint64 w = size.width(), h = size.height(), bw = box.width(), bh = box.height();
  if (w * bh >= h * bw) return QSize(box.width(), static_cast<int>(std::max<qint64>(1, (2 * h * bw + w) / (2 * w))));
  return QSize(static_cast<int>(std::max<qint64>(1, (2 * w * bh + h) / (2 * h))), box.height());
}

QSize DecodeTarget(QSize size) {
  if (size.isEmpty()) return size;
  const QSize largest = size.width() > kMaxPictureSide || size.height() > kMaxPictureSide
                            ? FitInside(size, QSize(kMaxPictureSide, kMaxPictureSide))
                            : size;
  return QSize(std::min(size.width(), 2 * largest.width()), std::min(size.height(), 2 * largest.height()));
}

std::optional<DecodedPicture> DecodePicture(const QString& path, QString& error, const StopRequest& stop) {
  QFile plain;
  if (!OpenRegularFile(path, plain, error)) return std::nullopt;
  if (plain.size() == 0) {
    error = QCoreApplication::translate("Reason", "the file is empty");
    return std::nullopt;
  }
  const QByteArray head = plain.peek(8);
  StoppableFile file(plain, stop);
  const auto stopped = [&](std::optional<DecodedPicture> picture) {
    if (!file.Stopped()) return picture;
    error = QString::fromUtf16(kDecodeCancelled);
    return std::optional<DecodedPicture>();
  };
  if (head.startsWith(QByteArray(kPngSignature, 8))) return stopped(DecodePng(file, error));
  std::optional<GifLayout> gif;
  if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) {
    gif = ScanGif(file, kMaxCountedFrames, error);
    if (!gif) return stopped(std::nullopt);
    file.seek(0);
  }
  return stopped(DecodeWithQt(file, path, gif ? &*gif : nullptr, error));
}

}  // namespace mirelo
