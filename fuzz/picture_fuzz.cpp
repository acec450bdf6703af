// The conversion of a picture of any format Qt reads here into a bitmap the window admits, over arbitrary
// bytes, through the same decoding and conversion as the import dialog and `mirelo-ani convert`. Input:
// one byte choosing the file's extension (0: none, k: the k-th format Qt lists), one of options (bits 0-1
// and 5-7 the dither, bit 5 also the perceptual mix, bit 2 invert, bit 3 fit into a box, bit 4 a threshold of its own),
// one threshold byte, two bytes of the box's width and height, one each of brightness and contrast, then the picture
// file. Whatever DecodePicture makes of it, every frame it gives converts (fitted into 255 x 255 when it is larger, as
// `convert --fit` would) into a bitmap of the fitted size, at least 1 x 1 and at most 255 x 255, that
// StandardBmpBytes writes so that the window's check admits it and its reader reads the same pixels.

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "bmp/bmp_writer.h"
#include "bmp/mono_bitmap.h"
#include "document/picture_convert.h"
#include "document/picture_import.h"
#include "fuzz_check.h"
#include "project/limits.h"

namespace {

QList<QByteArray> gFormats;

// A PNG chunk longer than the whole input: the system's libpng allocates and fills a buffer of that
// length before it finds out (a 227-byte file takes 670 MB). That is libpng's, not the conversion's, and
// it would only exhaust the fuzzer's memory; such inputs are passed over (a file merely cut short is not).
bool PngChunkLongerThanTheFile(std::span<const std::uint8_t> file) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
    return false;
  }
  for (std::size_t at = sizeof kSignature; at + 8 <= file.size();) {
    const std::uint64_t length = std::uint64_t{file[at]} << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
    if (length > file.size()) return true;
    at += 12 + length;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The image plug-ins (GIF, JPEG, TIFF, WebP, ...) are found through the application object.
  static QCoreApplication app(*argc, *argv);
  // A fuzzed header may promise a huge image; 16 MB keeps each run short and still reaches every reader.
  QImageReader::setAllocationLimit(16);
  gFormats = QImageReader::supportedImageFormats();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mirelo::fuzz::ByteReader in({data, size});
  const std::uint8_t formatByte = in.U8();
  const std::uint8_t flags = in.U8();
  const std::uint8_t threshold = in.U8();
  const int boxWidth = in.U8() % mirelo::kMaxPictureSide + 1;
  const int boxHeight = in.U8() % mirelo::kMaxPictureSide + 1;
  const int brightness = static_cast<std::int8_t>(in.U8()) % (mirelo::kMaxBrightness + 1);
  const int contrast = static_cast<std::int8_t>(in.U8()) % (mirelo::kMaxContrast + 1);
  const std::span<const std::uint8_t> file = in.Take(in.Left());
  if (PngChunkLongerThanTheFile(file)) return 0;

  // The decoder reads a named file, as the dialog and the command line do; the name's extension picks the
  // reader first.
  const QByteArray extension =
      formatByte == 0 || gFormats.isEmpty() ? QByteArray() : "." + gFormats[(formatByte - 1) % gFormats.size()];
  const QString path =
      QStringLiteral("/dev/shm/mirelo-picture-fuzz-%1%2").arg(::getpid()).arg(QString::fromLatin1(extension));
  {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<qint64>(file.size()));
  }
  QString error;
  const std::optional<mirelo::DecodedPicture> picture = mirelo::DecodePicture(path, error);
  QFile::remove(path);
  if (!picture) {
    FUZZ_CHECK(!error.isEmpty());
    return 0;
  }
  mirelo::fuzz::Reached();
  FUZZ_CHECK(!picture->Frames.empty());
  FUZZ_CHECK(picture->FrameCount >= static_cast<int>(picture->Frames.size()));

  mirelo::ConvertSettings settings;
  // Bits 0-1 and 5-7 pick the method, whose values run from 0; bit 5 also mixes grey levels, rows one way.
  const int method = (((flags >> 5) & 7) * 4 + (flags & 3)) % static_cast<int>(mirelo::Dithers().size());
  settings.Method = static_cast<mirelo::Dither>(method);
  if ((flags & 0x20) != 0) {
    settings.Mix = mirelo::ToneMix::Perceptual;
    settings.Serpentine = false;
  }
  settings.Invert = (flags & 4) != 0;
  if (flags & 16) settings.Threshold = threshold;
  settings.Brightness = brightness;
  settings.Contrast = contrast;
  const QSize own = picture->Size;
  if (flags & 8) {
    settings.Size = mirelo::SizeMode::Fit;
    settings.Box = QSize(boxWidth, boxHeight);
  } else if (own.width() > mirelo::kMaxPictureSide || own.height() > mirelo::kMaxPictureSide) {
    settings.Size = mirelo::SizeMode::Fit;
    settings.Box = QSize(mirelo::kMaxPictureSide, mirelo::kMaxPictureSide);
  }
  for (std::size_t frame = 0; frame < picture->Frames.size(); ++frame) {
    const std::optional<mirelo::MonoImage> mono = mirelo::ConvertFrame(*picture, frame, settings, error);
    FUZZ_CHECK(mono.has_value());
    FUZZ_CHECK(mono->Width >= 1 && mono->Width <= mirelo::kMaxPictureSide);
    FUZZ_CHECK(mono->Height >= 1 && mono->Height <= mirelo::kMaxPictureSide);
    if (settings.Size == mirelo::SizeMode::Fit) {
      FUZZ_CHECK(mono->Width <= settings.Box.width() && mono->Height <= settings.Box.height());
      FUZZ_CHECK(mono->Width == settings.Box.width() || mono->Height == settings.Box.height());
    } else {
      FUZZ_CHECK(mono->Width == own.width() && mono->Height == own.height());
    }

    const std::vector<std::uint8_t> bmp = mirelo::StandardBmpBytes(*mono);
    const mirelo::BitmapCheckResult check = mirelo::CheckMonoBitmapBytes(bmp);
    FUZZ_CHECK(check.Check == mirelo::BitmapCheck::Accepted);
    FUZZ_CHECK(check.Width == mono->Width && check.Height == mono->Height);
    mirelo::MonoImage back;
    FUZZ_CHECK(mirelo::ReadMonoPixelsBytes(bmp, check.Width, check.Height, back) == mirelo::PixelRead::Ok);
    for (int y = 0; y < mono->Height; ++y) {
      for (int x = 0; x < mono->Width; ++x) FUZZ_CHECK(back.IsDark(x, y) == mono->IsDark(x, y));
    }
  }
  return 0;
}
