// The wrapper around FFmpeg's demuxers and decoders (and Qt's reader of animated WebP) over arbitrary
// bytes, read from memory as a file would be. Input: one byte for the count of frames (1 to 20), one of
// options (bit 0 picks at scene changes, bit 1 gives the range's start and bit 2 its end, each from the
// next byte in tenths of a second), then the file. Whatever DecodeVideoFrames makes of it: a refusal says
// why; otherwise 1 to the count of frames, each of DecodeTarget's size of the shown size, each hold a
// whole count of hundredths, and all with one threshold.

#include <QCoreApplication>
#include <QImageReader>
#include <cstdint>

#include "document/video_frames.h"
#include "fuzz_check.h"
#include "project/limits.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Qt's WebP reader is a plug-in, found through the application object.
  static QCoreApplication app(*argc, *argv);
  QImageReader::setAllocationLimit(16);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mirelo::fuzz::ByteReader in({data, size});
  mirelo::VideoRequest request;
  request.Frames = in.U8() % mirelo::kSlotCount + 1;
  const std::uint8_t flags = in.U8();
  const std::uint8_t from = in.U8();
  const std::uint8_t to = in.U8();
  request.Pick = (flags & 1) != 0 ? mirelo::FramePick::Scenes : mirelo::FramePick::Even;
  if (flags & 2) request.FromS = from / 10.0;
  if (flags & 4) request.ToS = to / 10.0;
  // A million pixels a frame keeps each run short and still reaches every decoder's paths.
  request.MaxPixels = 1000000;
  const std::span<const std::uint8_t> file = in.Take(in.Left());

  QString error;
  const std::optional<mirelo::DecodedPicture> picture = mirelo::DecodeVideoBytes(file, request, nullptr, error);
  if (!picture) {
    FUZZ_CHECK(!error.isEmpty());
    return 0;
  }
  mirelo::fuzz::Reached();
  FUZZ_CHECK(!picture->Size.isEmpty());
  FUZZ_CHECK(!picture->Frames.empty() && static_cast<int>(picture->Frames.size()) <= request.Frames);
  FUZZ_CHECK(picture->FrameCount == static_cast<int>(picture->Frames.size()));
  const QSize target = mirelo::DecodeTarget(picture->Size);
  for (const mirelo::DecodedFrame& frame : picture->Frames) {
    FUZZ_CHECK(frame.Grey.Width == target.width() && frame.Grey.Height == target.height());
    FUZZ_CHECK(frame.Grey.Levels.size() == static_cast<std::size_t>(target.width()) * target.height());
    FUZZ_CHECK(frame.DelayMs >= 0 && frame.DelayMs % 10 == 0);
    FUZZ_CHECK(frame.AutoThreshold == picture->Frames.front().AutoThreshold);
  }
  return 0;
}
