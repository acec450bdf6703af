#include "document/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "document/file_io.h"

namespace mirelo {

namespace {

constexpr int kMaxDelayCs = 65535;  // the GIF's 16-bit delay field

// giflib's output function: a short count tells it the write failed.
int Append(GifFileType* gif, const GifByteType* data, int length) {
  auto* file = static_cast<AtomicFile*>(gif->UserData);
  return file->Write({data, static_cast<std::size_t>(length)}) ? length : 0;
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

// The GIF written into `file` frame by frame: only the frame before is kept, for the rectangle that changed.
class GifEncoder {
 public:
  GifEncoder(AtomicFile& file, int width, int height, int scale) : width_(width), height_(height), scale_(scale) {
    int err = 0;
    gif_ = EGifOpen(&file, Append, &err);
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

  // One LCD frame: its changed rectangle with its delay, in hundredths, rounded; a hold longer than one
  // delay field takes more frames of no change.
  bool Frame(const LcdFrame& frame) {
    int delayCs = (frame.DurationMs + 5) / 10;
    Rect r = previous_.empty() ? Rect{0, 0, width_, height_} : Changed(previous_, frame.Dark, width_, height_);
    bool ok = true;
    do {
      const int now = std::min(delayCs, kMaxDelayCs);
      ok = Put(frame.Dark, r, now);
      delayCs -= now;
      r = Rect{};
    } while (ok && delayCs > 0);
    previous_ = frame.Dark;
    return ok;
  }

  bool Finish() {
    int err = 0;
    const int closed = gif_ ? EGifCloseFile(gif_, &err) : GIF_ERROR;
    gif_ = nullptr;
    if (error_ == 0 && closed == GIF_ERROR) error_ = err != 0 ? err : E_GIF_ERR_WRITE_FAILED;
    return error_ == 0;
  }

  QString Error() const {
    return QStringLiteral("GIF encoding failed: %1").arg(QString::fromUtf8(GifErrorString(error_)));
  }

 private:
  bool Put(const std::vector<std::uint8_t>& dark, Rect r, int delayCs) {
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

  bool Check(int result) {
    if (result == GIF_ERROR && error_ == 0) error_ = gif_->Error;
    return result != GIF_ERROR;
  }

  GifFileType* gif_ = nullptr;
  std::vector<std::uint8_t> previous_;
  int width_;
  int height_;
  int scale_;
  int error_ = 0;
};

}  // namespace

Rendering RenderGif(const QString& path, AnimationProject& project, const PictureSource& pictures,
                    const PlaybackOptions& options, int scale) {
  const PictureSource once = ReadOnce(pictures);
  Rendering out;
  out.FailedPath = path;
  // The header says whether the GIF loops before the first frame, and only the end of the run tells: a
  // first run that draws nothing finds out, and fails before anything is written when a picture fails.
  out.Run = Play(project, once, options);
  if (!RunIsWorthWriting(out)) return out;
  AtomicFile file(path);
  if (!file.Open()) {
    out.Saved = file.Result();
    return out;
  }
  GifEncoder gif(file, out.Run.Width, out.Run.Height, scale);
  bool ok = gif.Begin(out.Run.Loops);
  out.Run = Play(project, once, options, [&](const LcdFrame& frame) { return ok = ok && gif.Frame(frame); });
  ok = gif.Finish() && ok;
  if (ok && !out.Run.Refused) file.Commit();
  out.Saved = file.Result();
  if (!ok && out.Saved.Ok()) out.Saved = {SaveOutcome::WriteFailed, gif.Error()};  // giflib's own failure
  return out;
}

}  // namespace mirelo
