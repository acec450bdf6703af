#include "document/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace mirelo {

namespace {

constexpr int kMaxDelayCs = 65535;  // the GIF's 16-bit delay field

int Append(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

struct Rect {
  int Left = 0;
  int Top = 0;
  int Width = 1;
  int Height = 1;
};

// The smallest rectangle that holds every pixel that differs; one pixel when none does (a frame that only
// carries a delay).
Rect Changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, int width, int height) {
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      if (before[i] == after[i]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

class GifEncoder {
 public:
  GifEncoder(int width, int height, int scale) : width_(width), height_(height), scale_(scale) {
    int err = 0;
    gif_ = EGifOpen(&bytes_, Append, &err);
    if (!gif_) error_ = err;
  }
  ~GifEncoder() {
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  bool Begin(bool loops) {
    if (!gif_) return false;  // error_ says why
    EGifSetGifVersion(gif_, true);
    // Entry 0 is the LCD's light background, entry 1 a dark pixel.
    std::array<GifColorType, 2> colours{{{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}}};
    ColorMapObject* map = GifMakeMapObject(2, colours.data());
    if (!map) error_ = E_GIF_ERR_NOT_ENOUGH_MEM;
    const bool ok = map && Check(EGifPutScreenDesc(gif_, width_ * scale_, height_ * scale_, 1, 0, map));
    GifFreeMapObject(map);
    if (!ok) return false;
    if (!loops) return true;
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    const GifByteType loopForEver[3] = {1, 0, 0};  // sub-block 1, loop count 0: without end
    return Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE)) &&
           Check(EGifPutExtensionBlock(gif_, 11, kNetscape)) && Check(EGifPutExtensionBlock(gif_, 3, loopForEver)) &&
           Check(EGifPutExtensionTrailer(gif_));
  }

  bool Frame(const std::vector<std::uint8_t>& dark, Rect r, int delayCs) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delayCs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    const std::size_t n = EGifGCBToExtension(&gcb, ext);
    if (!Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext))) return false;
    const int w = r.Width * scale_;
    const int h = r.Height * scale_;
    if (!Check(EGifPutImageDesc(gif_, r.Left * scale_, r.Top * scale_, w, h, false, nullptr))) return false;
    std::vector<GifPixelType> line(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
      const std::size_t row = static_cast<std::size_t>(r.Top + y / scale_) * width_;
      for (int x = 0; x < w; ++x) line[x] = dark[row + r.Left + x / scale_];
      if (!Check(EGifPutLine(gif_, line.data(), w))) return false;
    }
    return true;
  }

  std::optional<std::vector<std::uint8_t>> Finish(QString& error) {
    int err = 0;
    const int closed = gif_ ? EGifCloseFile(gif_, &err) : GIF_ERROR;
    gif_ = nullptr;
    if (error_ == 0 && closed == GIF_ERROR) error_ = err != 0 ? err : E_GIF_ERR_WRITE_FAILED;
    if (error_ != 0) {
      error = QStringLiteral("GIF encoding failed: %1").arg(QString::fromUtf8(GifErrorString(error_)));
      return std::nullopt;
    }
    return std::move(bytes_);
  }

 private:
  bool Check(int result) {
    if (result == GIF_ERROR && error_ == 0) error_ = gif_->Error;
    return result != GIF_ERROR;
  }

  std::vector<std::uint8_t> bytes_;
  GifFileType* gif_ = nullptr;
  int width_;
  int height_;
  int scale_;
  int error_ = 0;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeGif(const Playback& playback, int scale, QString& error) {
  const int width = playback.Width;
  const int height = playback.Height;
  if (width <= 0 || height <= 0 || playback.Frames.empty()) {
    error = QStringLiteral("nothing to show: the LCD is %1x%2 with %3 frames")
                .arg(width)
                .arg(height)
                .arg(playback.Frames.size());
    return std::nullopt;
  }
  GifEncoder gif(width, height, scale);
  bool ok = gif.Begin(playback.Loops);
  const std::vector<std::uint8_t>* previous = nullptr;
  for (const LcdFrame& frame : playback.Frames) {
    // Hundredths, rounded; a hold longer than one delay field takes more frames of no change.
    int delayCs = (frame.DurationMs + 5) / 10;
    Rect r = previous ? Changed(*previous, frame.Dark, width, height) : Rect{0, 0, width, height};
    do {
      const int now = std::min(delayCs, kMaxDelayCs);
      ok = ok && gif.Frame(frame.Dark, r, now);
      delayCs -= now;
      r = Rect{};
    } while (ok && delayCs > 0);
    previous = &frame.Dark;
  }
  return gif.Finish(error);
}

}  // namespace mirelo
