#include "document/webp_writer.h"

#include <QCoreApplication>

#include "document/file_io.h"

#if MIRELO_HAVE_WEBP
#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>
#endif

namespace mirelo {

QString WebpUnavailableReason() {
  return QCoreApplication::translate("Reason", "this build of mirelo writes no WebP (built without libwebp)");
}

#if MIRELO_HAVE_WEBP

bool WebpAvailable() { return true; }

namespace {

constexpr std::uint32_t kLight = 0xFFFFFFFFu;  // ARGB: opaque white, the LCD's background
constexpr std::uint32_t kDark = 0xFF000000u;   // opaque black

struct EncoderDeleter {
  void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

// The frames go into libwebp's encoder as they come; it keeps each one compressed, and the file is laid out
// once the last one is in.
class WebpEncoder {
 public:
  WebpEncoder(int width, int height, int scale, bool loops) : width_(width), height_(height), scale_(scale) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_) || !WebPPictureInit(&picture_)) {
      error_ = QStringLiteral("libwebp does not match its headers");
      return;
    }
    options.anim_params.loop_count = loops ? 0 : 1;  // 0 loops for ever
    options.anim_params.bgcolor = kLight;
    config_.lossless = 1;
    config_.quality = 75;  // in lossless mode: the effort, libwebp's default
    config_.method = 4;
    picture_.use_argb = 1;
    picture_.width = width * scale;
    picture_.height = height * scale;
    if (!WebPPictureAlloc(&picture_)) {
      error_ = QStringLiteral("out of memory");
      return;
    }
    encoder_.reset(WebPAnimEncoderNew(picture_.width, picture_.height, &options));
    if (!encoder_) error_ = QStringLiteral("out of memory");
  }
  ~WebpEncoder() { WebPPictureFree(&picture_); }
  WebpEncoder(const WebpEncoder&) = delete;
  WebpEncoder& operator=(const WebpEncoder&) = delete;

  bool Frame(const LcdFrame& frame) {
    if (!encoder_) return false;
    for (int y = 0; y < picture_.height; ++y) {
      const std::uint8_t* dark = frame.Dark.data() + static_cast<std::size_t>(y / scale_) * width_;
      std::uint32_t* row = picture_.argb + static_cast<std::size_t>(y) * picture_.argb_stride;
      for (int x = 0; x < picture_.width; ++x) row[x] = dark[x / scale_] ? kDark : kLight;
    }
    if (!WebPAnimEncoderAdd(encoder_.get(), &picture_, timestampMs_, &config_)) return Failed();
    timestampMs_ += frame.DurationMs;
    return true;
  }

  // The whole file; empty when the encoder failed.
  bool Finish(AtomicFile& file) {
    if (!encoder_) return false;
    // The end of the last frame: its duration (0 for a last frame that stays).
    if (!WebPAnimEncoderAdd(encoder_.get(), nullptr, timestampMs_, nullptr)) return Failed();
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder_.get(), &data)) return Failed();
    const bool written = file.Write({data.bytes, data.size});
    WebPDataClear(&data);
    return written;
  }

  QString Error() const { return QStringLiteral("WebP encoding failed: %1").arg(error_); }

 private:
  bool Failed() {
    if (error_.isEmpty()) error_ = QString::fromUtf8(WebPAnimEncoderGetError(encoder_.get()));
    return false;
  }

  int width_;
  int height_;
  int scale_;
  int timestampMs_ = 0;
  WebPConfig config_{};
  WebPPicture picture_{};
  std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder_;
  QString error_;
};

}  // namespace

Rendering RenderWebp(const QString& path, AnimationProject& project, const PictureSource& pictures,
                     const PlaybackOptions& options, int scale) {
  const PictureSource once = ReadOnce(pictures);
  Rendering out;
  out.FailedPath = path;
  // Whether the file loops is said before the first frame, and only the end of the run tells: a first
  // run that draws nothing finds out, as for a GIF.
  out.Run = Play(project, once, options);
  if (!RunIsWorthWriting(out)) return out;
  AtomicFile file(path);
  if (!file.Open()) {
    out.Saved = file.Result();
    return out;
  }
  WebpEncoder webp(out.Run.Width, out.Run.Height, scale, out.Run.Loops);
  bool ok = true;
  out.Run = Play(project, once, options, [&](const LcdFrame& frame) { return ok = ok && webp.Frame(frame); });
  if (out.Run.Refused && ok) return out;  // cancelled: the file is dropped with `file`
  ok = ok && webp.Finish(file);
  if (ok) file.Commit();
  out.Saved = file.Result();
  if (!ok && out.Saved.Ok()) out.Saved = {SaveOutcome::WriteFailed, webp.Error()};  // libwebp's own failure
  return out;
}

#else

bool WebpAvailable() { return false; }

Rendering RenderWebp(const QString& path, AnimationProject&, const PictureSource&, const PlaybackOptions&, int) {
  Rendering out;
  out.FailedPath = path;
  out.Saved = {SaveOutcome::WriteFailed, WebpUnavailableReason()};
  return out;
}

#endif

}  // namespace mirelo
