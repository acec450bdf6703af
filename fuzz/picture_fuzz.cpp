// The conversion of a picture of any format Qt reads here into a bitmap the window admits, over
// arbitrary bytes. Input: one byte choosing the format (0: found from the content, k: the k-th format Qt
// lists, as a reader named by a file's extension), one of options (bits 0-1 the dither, bit 2 invert,
// bit 3 fit into a box), one threshold byte, two bytes of the box's width and height, then the image
// file. Whatever QImage::fromData makes of it, ToAdmittedMono (fitted into 255 x 255 when it is larger,
// as `convert --fit` would) gives a bitmap of the fitted size, at least 1 x 1 and at most 255 x 255,
// that StandardBmpBytes writes so that the window's check admits it and its reader reads the same pixels.

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "bmp/bmp_writer.h"
#include "bmp/mono_bitmap.h"
#include "document/picture_file.h"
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
  const std::span<const std::uint8_t> file = in.Take(in.Left());
  const QByteArray format =
      formatByte == 0 || gFormats.isEmpty() ? QByteArray() : gFormats[(formatByte - 1) % gFormats.size()];

  if (PngChunkLongerThanTheFile(file)) return 0;
  const QImage image = QImage::fromData(file.data(), static_cast<int>(file.size()), format.constData());
  if (image.isNull()) return 0;

  mirelo::MonoOptions options;
  options.Method = static_cast<mirelo::Dither>(flags & 3);
  options.Invert = (flags & 4) != 0;
  options.Threshold = threshold;
  std::optional<QSize> fit;
  if (flags & 8) {
    fit = QSize(boxWidth, boxHeight);
  } else if (image.width() > mirelo::kMaxPictureSide || image.height() > mirelo::kMaxPictureSide) {
    fit = QSize(mirelo::kMaxPictureSide, mirelo::kMaxPictureSide);
  }
  const std::optional<mirelo::MonoImage> mono = mirelo::ToAdmittedMono(image, options, fit);
  FUZZ_CHECK(mono.has_value());
  FUZZ_CHECK(mono->Width >= 1 && mono->Width <= mirelo::kMaxPictureSide);
  FUZZ_CHECK(mono->Height >= 1 && mono->Height <= mirelo::kMaxPictureSide);
  if (fit) {
    FUZZ_CHECK(mono->Width <= fit->width() && mono->Height <= fit->height());
    FUZZ_CHECK(mono->Width == fit->width() || mono->Height == fit->height());
  } else {
    FUZZ_CHECK(mono->Width == image.width() && mono->Height == image.height());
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
  return 0;
}
