/*
 * Picks a limited number of frames from a video and returns them as grey pictures with the time
 * each is held. Opening looks at the first bytes: an animated WebP goes to Qt's image reader,
 * anything else to FFmpeg where it is built in. Both sit behind one interface that yields frames
 * in order and can hold one back, and the two pickers, evenly spaced or by scene change, work on
 * that interface alone. The chosen frames then get their delays and one common threshold. The
 * error text carries control as well: it must be empty at the start, and a failure that leaves it
 * empty means the work was cancelled.
 */
#include "document/video_frames.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "document/file_io.h"
#include "document/picture_grey.h"
#include "document/scaled_rows.h"

#ifndef MIRELO_HAVE_VIDEO
#define MIRELO_HAVE_VIDEO 0
#endif

#if MIRELO_HAVE_VIDEO
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}
#include <cstdarg>
#include <mutex>
#endif

namespace mirelo {

namespace {

// The side of the small copy of each frame that scene changes are measured on.
constexpr int kProbeSide = 64;

const QString kNoVideo = QCoreApplication::translate(
    "Reason", "this build of mirelo reads no video but animated WebP (it was built without FFmpeg's libraries)");

// Rounds down to whole millions, so 40,500,000 reads as 40 million; anything below a million is
// written out in full.
QString MillionPixels(qint64 pixels) {
  return pixels >= 1000000 ? QCoreApplication::translate("Reason", "%1 million").arg(pixels / 1000000)
                           : QString::number(pixels);
}

QString WebpExtension() { return QStringLiteral("webp"); }

// An animated WebP says so in its VP8X chunk; its frames' durations are in the ANMF chunks.
struct WebpAnimation {
  bool Animated = false;
  double DurationS = 0;
};

// Walks the RIFF chunks and adds up the frame durations found in the bytes given. Bytes that are
// no extended WebP give the default result, not animated and 0 seconds long, so this also serves
// as the test for the format. The animation flag lies within the first 30 bytes, which lets a
// caller pass only the beginning when the flag is all it wants.
WebpAnimation ScanWebp(const QByteArray& bytes) {
  WebpAnimation out;
  const auto u24 = [&](qsizetype at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 2])) << 16;
  };
  // 30 bytes are the 12 of the RIFF header, the 8 of the VP8X chunk's header and its 10 of
  // content; the fixed offsets below rely on them being there.
  if (bytes.size() < 30 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WEBP" || bytes.mid(12, 4) != "VP8X") {
    return out;
  }
  out.Animated = (static_cast<std::uint8_t>(bytes[20]) & 0x02) != 0;
  std::uint64_t ms = 0;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const std::uint64_t size = u24(at + 4) | static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[at + 7])) << 24;
    // The duration is the 3-byte little-endian number after four other 3-byte fields, hence offset
    // 12 in the chunk's content and 15 bytes that must be present. An ANMF chunk cut off before
    // that adds nothing.
    if (bytes.mid(at, 4) == "ANMF" && at + 8 + 15 <= bytes.size()) ms += u24(at + 8 + 12);
    // Chunks are padded to an even length that the size field does not count: a size of 5 moves on
    // by 8 + 6 = 14 bytes. The 8 makes the walk advance even over an empty chunk.
    at += 8 + static_cast<qsizetype>(size + (size & 1));
  }
  out.DurationS = static_cast<double>(ms) / 1000.0;
  return out;
}

// Moves each pixel to its place in the turned picture. In a picture 3 wide and 2 high, one
// clockwise turn gives 2 x 3 and takes the top left pixel (0, 0) to the top right (1, 0); three
// turns take it to the bottom left (0, 2).
GreyImage Rotated(const GreyImage& grey, int quarterTurnsClockwise) {
  // The second modulo brings negative turns into 0 to 3, as % keeps the sign in C++: -1 becomes 3.
  // The FFmpeg source passes such negative counts.
  const int turns = ((quarterTurnsClockwise % 4) + 4) % 4;
  if (turns == 0) return grey;
  GreyImage out;
  const int w = grey.Width, h = grey.Height;
  out.Width = turns == 2 ? w : h;
  out.Height = turns == 2 ? h : w;
  out.Levels.resize(grey.Levels.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int nx = x, ny = y;
      if (turns == 1) {
        nx = h - 1 - y;
        ny = x;
      } else if (turns == 2) {
        nx = w - 1 - x;
        ny = h - 1 - y;
      } else {
        nx = y;
        ny = w - 1 - x;
      }
      out.Levels[static_cast<std::size_t>(ny) * out.Width + nx] = grey.At(x, y);
    }
  }
  return out;
}

// The average change per pixel between two pictures of the same size. Pictures that cannot be
// compared count as infinitely different, so they rank as the strongest change rather than as
// none.
double MeanDifference(const GreyImage& a, const GreyImage& b) {
  if (a.Levels.size() != b.Levels.size() || a.Levels.empty()) return std::numeric_limits<double>::infinity();
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < a.Levels.size(); ++i)
    sum += static_cast<std::uint64_t>(std::abs(a.Levels[i] - b.Levels[i]));
  return static_cast<double>(sum) / static_cast<double>(a.Levels.size());
}

// Frames as they come from a file: the current one, and the one held back (the frame shown at a time
// that only the next frame's arrival tells).
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual const VideoInfo& Info() const = 0;
  // Starts reading near `timeS` (at or before it).
  virtual void SeekNear(double timeS) = 0;
  // The next frame and its time; false at the end, with `error` set when the file failed.
  virtual bool Next(double& timeS, QString& error) = 0;
  // The current frame becomes the held one.
  virtual void Hold() = 0;
  // The current or the held frame as grey levels of `size` (as shown, upright).
  virtual std::optional<GreyImage> Grey(bool held, QSize size, QString& error) = 0;
};

// An animated WebP through Qt's reader: FFmpeg's decoder reads still WebP only.
class QtAnimationSource : public FrameSource {
 public:
  bool Open(std::unique_ptr<QIODevice> device, const QByteArray& head, qint64 maxPixels, QString& error) {
    // The reader does not own a device set this way, so the source keeps it. The device is
    // declared before the reader and is therefore destroyed after it.
    device_ = std::move(device);
    reader_.setDevice(device_.get());
    reader_.setFormat("webp");
    const QSize size = reader_.size();
    if (size.isEmpty() || !reader_.canRead()) {
      error = QCoreApplication::translate("Reason", "not an animation Qt reads: %1").arg(reader_.errorString());
      return false;
    }
    // Multiplied in 64 bits, since the product of two int sides can overflow an int. The size
    // comes from the header, so the check runs before any frame is decoded.
    if (static_cast<qint64>(size.width()) * size.height() > maxPixels) {
      error = QCoreApplication::translate("Reason", "its frames are %1 x %2 pixels, more than %3")
                  .arg(size.width())
                  .arg(size.height())
                  .arg(MillionPixels(maxPixels));
      return false;
    }
    info_.Size = size;
    info_.DurationS = ScanWebp(head).DurationS;
    info_.Container = QStringLiteral("webp");
    info_.Codec = QStringLiteral("webp");
    const int count = reader_.imageCount();
    // An average, as each WebP frame has its own duration: 20 frames in 2 seconds give 10 a
    // second.
    if (count > 0 && info_.DurationS > 0) info_.FrameRate = count / info_.DurationS;
    return true;
  }
  const VideoInfo& Info() const override { return info_; }
  // There is no seeking here: reading goes on from the first frame, and the pickers pass over what
  // lies before the range.
  void SeekNear(double) override {}
  bool Next(double& timeS, QString& error) override {
    // The counter starts at -1, so the first call makes it 0 and goes straight to reading, where a
    // failure is reported. Later on, having no more to read or a frame that fails just ends the
    // animation, and the frames before it stay usable.
    if (++read_ > 0 && !reader_.canRead()) return false;
    QImage image;
    if (!reader_.read(&image)) {
      if (read_ == 0)
        error = QCoreApplication::translate("Reason", "its first frame cannot be read: %1").arg(reader_.errorString());
      return false;
    }
    current_ = image.convertToFormat(QImage::Format_ARGB32);
    timeS = elapsedMs_ / 1000.0;
    // A frame starts when the delays before it have passed: delays of 100 and 50 ms put the first
    // three frames at 0, 0.1 and 0.15 s. Negative delays count as 0 so that time never runs
    // backwards.
    elapsedMs_ += std::max(0, reader_.nextImageDelay());
    return true;
  }
  void Hold() override { held_ = current_; }
  std::optional<GreyImage> Grey(bool held, QSize size, QString&) override {
    const QImage& image = held ? held_ : current_;
    return GreyLevels(image.size() == size ? image
                                           : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }

 private:
  std::unique_ptr<QIODevice> device_;
  QImageReader reader_;
  VideoInfo info_;
  int read_ = -1;
  qint64 elapsedMs_ = 0;
  QImage current_;
  QImage held_;
};

#if MIRELO_HAVE_VIDEO

// The demuxers and decoders admitted: those of the formats the import names, nothing that opens other
// files or streams.
constexpr const char* kFormats = "mov,mp4,matroska,webm,avi";
// Enforced twice: by the demuxer's context while it probes the streams, and by the decoder's own
// context when that is opened.
constexpr const char* kCodecs =
    "h264,hevc,vp8,vp9,libvpx,libvpx-vp9,av1,libdav1d,libaom-av1,mpeg4,msmpeg4v1,msmpeg4v2,msmpeg4,wmv1,wmv2,"
    "wmv3,vc1,mpeg1video,mpeg2video,h263,flv,mjpeg,png,gif,rawvideo,prores,dnxhd,qtrle,cinepak,theora,svq1,svq3,"
    "huffyuv,ffvhuff,utvideo,ffv1,magicyuv,rpza,smc,msvideo1,indeo3,indeo5,vp6,vp6f";

constexpr std::size_t kMaxFFmpegBlock = std::size_t{256} << 20;

// FFmpeg's messages go to the error text of the work on the same thread, never to the terminal.
thread_local QStringList* tMessages = nullptr;

// Called by FFmpeg for each message. Lower levels are more severe, so the comparison drops
// warnings and chatter. A thread with no capture active keeps nothing, and the limit of 8 stops a
// badly damaged file from filling the list.
void KeepMessage(void* avcl, int level, const char* format, va_list args) {
  if (level > AV_LOG_ERROR || tMessages == nullptr || tMessages->size() >= 8) return;
  char line[512];
  // Zero asks FFmpeg for the bare message, without the component's name and address in front.
  int prefix = 0;
  va_list copy;
  va_copy(copy, args);
  av_log_format_line2(avcl, level, format, copy, line, sizeof line, &prefix);
  va_end(copy);
  const QString text = QString::fromUtf8(line).trimmed();
  if (!text.isEmpty()) tMessages->push_back(text);
}

// Both settings belong to the whole process, not to a thread or a file, so they are made once,
// however many threads decode. Which capture a message reaches is settled later by the
// thread-local pointer.
void InstallLogCallback() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_callback(KeepMessage);
    // No single block of a hostile file's making larger than what an 8K frame needs several times over.
    av_max_alloc(kMaxFFmpegBlock);
  });
}

// Collects FFmpeg's messages on this thread for as long as it lives. Captures nest: the destructor
// puts the outer one back. It must be destroyed on the thread that made it, and it cannot be
// copied because the thread's pointer refers to the list inside it.
class MessageCapture {
 public:
  MessageCapture() : outer_(tMessages) {
    InstallLogCallback();
    tMessages = &messages_;
  }
  ~MessageCapture() { tMessages = outer_; }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;
  // `reason`, with what FFmpeg said last.
  QString With(const QString& reason) const {
    return messages_.isEmpty() ? reason : reason + QStringLiteral(" (") + messages_.back() + QStringLiteral(")");
  }

 private:
  QStringList* outer_;
  QStringList messages_;
};

QString AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QString::fromUtf8(text);
}

// Bytes read through FFmpeg's I/O from a file or from memory; only these bytes are ever read.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  virtual int Read(std::uint8_t* to, int size) = 0;
  virtual std::int64_t Seek(std::int64_t offset, int whence) = 0;
};

class MemoryInput : public ByteInput {
 public:
  explicit MemoryInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int Read(std::uint8_t* to, int size) override {
    // The position never exceeds the size, which Seek ensures, so this unsigned subtraction cannot
    // wrap around.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), bytes_.size() - at_);
    if (n == 0) return AVERROR_EOF;
    std::copy_n(bytes_.data() + at_, n, to);
    at_ += n;
    return static_cast<int>(n);
  }
  std::int64_t Seek(std::int64_t offset, int whence) override {
    const auto size = static_cast<std::int64_t>(bytes_.size());
    std::int64_t to = offset;
    // FFmpeg may add the force flag to any of the modes, so it is masked off first. The size query
    // answers without moving the position.
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE:
        return size;
      case SEEK_SET:
        break;
      case SEEK_CUR:
        to = static_cast<std::int64_t>(at_) + offset;
        break;
      case SEEK_END:
        to = size + offset;
        break;
      default:
        return AVERROR(EINVAL);
    }
    // The position right after the last byte is allowed; the next read there reports the end.
    if (to < 0 || to > size) return AVERROR(EINVAL);
    at_ = static_cast<std::size_t>(to);
    return to;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

class FileInput : public ByteInput {
 public:
  explicit FileInput(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
  int Read(std::uint8_t* to, int size) override {
    const qint64 n = file_->read(reinterpret_cast<char*>(to), size);
    if (n < 0) return AVERROR(EIO);
    // FFmpeg expects the end of the data as an error code of its own and not as a count of 0.
    return n == 0 ? AVERROR_EOF : static_cast<int>(n);
  }
  std::int64_t Seek(std::int64_t offset, int whence) override {
    std::int64_t to = offset;
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE:
        return file_->size();
      case SEEK_SET:
        break;
      case SEEK_CUR:
        to = file_->pos() + offset;
        break;
      case SEEK_END:
        to = file_->size() + offset;
        break;
      default:
        return AVERROR(EINVAL);
    }
    if (to < 0 || !file_->seek(to)) return AVERROR(EINVAL);
    return to;
  }

 private:
  std::unique_ptr<QFile> file_;
};

int ReadBytes(void* opaque, std::uint8_t* to, int size) { return static_cast<ByteInput*>(opaque)->Read(to, size); }
std::int64_t SeekBytes(void* opaque, std::int64_t offset, int whence) {
  return static_cast<ByteInput*>(opaque)->Seek(offset, whence);
}
// A demuxer that names another file (a reference in a QuickTime movie) is not let open it.
int RefuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

// Consecutive packets the decoder may refuse before the file counts as damaged.
constexpr int kMaxDamagedPackets = 64;

// Demuxes and decodes the best video stream of a file with FFmpeg, reading through ByteInput
// instead of FFmpeg's own file access. Open has to succeed before the frame methods are used,
// since they need the decoder and the message capture it sets. That capture is only pointed to and
// must outlive the source.
class FfmpegSource : public FrameSource {
 public:
  // Also runs after an Open that stopped halfway; the free functions accept what is still null.
  // The format context goes before the I/O context it reads through, and as the I/O is custom,
  // closing the format leaves it to be freed here. The buffer is taken from the I/O context
  // because FFmpeg may have replaced the one allocated in Open. The input itself is a member and
  // outlasts all of this.
  ~FfmpegSource() override {
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_frame_free(&held_);
    av_packet_free(&packet_);
    avcodec_free_context(&decoder_);
    avformat_close_input(&format_);
    if (io_ != nullptr) av_freep(&io_->buffer);
    avio_context_free(&io_);
  }

  // Sets up the source in the order FFmpeg needs: I/O, container, streams, decoder, then the facts
  // about the picture and its times. The first failure returns false with a reason and leaves the
  // cleaning up to the destructor.
  bool Open(std::unique_ptr<ByteInput> input, qint64 maxPixels, const MessageCapture& log, QString& error) {
    input_ = std::move(input);
    constexpr int kBufferSize = 64 * 1024;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
    io_ = buffer == nullptr ? nullptr
                            : avio_alloc_context(buffer, kBufferSize, 0, input_.get(), ReadBytes, nullptr, SeekBytes);
    format_ = avformat_alloc_context();
    if (io_ == nullptr || format_ == nullptr) {
      // Without an I/O context nothing owns the buffer yet; once the context exists, the
      // destructor frees both.
      if (io_ == nullptr) av_free(buffer);
      error = QCoreApplication::translate("Reason", "out of memory");
      return false;
    }
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The lists are duplicated with FFmpeg's allocator because the context frees them itself when
    // it is closed.
    format_->format_whitelist = av_strdup(kFormats);
    format_->codec_whitelist = av_strdup(kCodecs);
    format_->protocol_whitelist = av_strdup("none");
    format_->io_open = RefuseOtherFiles;
    // On failure FFmpeg frees the context and sets the pointer to null, so the destructor does not
    // close it a second time.
    int rc = avformat_open_input(&format_, nullptr, nullptr, nullptr);
    if (rc < 0) {
      error = log.With(
          QCoreApplication::translate("Reason", "not a video mirelo reads (MP4, MOV, WebM, Matroska or AVI): %1")
              .arg(AvError(rc)));
      return false;
    }
    const QString pixels = QString::number(maxPixels);
    // Finding the stream information opens decoders of its own, one per stream, before the decoder
    // below exists. They take the thread count and the pixel limit from these dictionaries, which
    // remain ours to free.
    std::vector<AVDictionary*> options(format_->nb_streams, nullptr);
    for (AVDictionary*& o : options) {
      av_dict_set(&o, "threads", "1", 0);
      av_dict_set(&o, "max_pixels", pixels.toLatin1().constData(), 0);
    }
    rc = avformat_find_stream_info(format_, options.empty() ? nullptr : options.data());
    for (AVDictionary*& o : options) av_dict_free(&o);
    if (rc < 0) {
      error = log.With(QCoreApplication::translate("Reason", "its streams cannot be read: %1").arg(AvError(rc)));
      return false;
    }
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || codec == nullptr) {
      // A negative stream index is an error code; this one tells a video stream without a usable
      // decoder from a file with no video stream.
      error = log.With(stream_ == AVERROR_DECODER_NOT_FOUND
                           ? QCoreApplication::translate("Reason", "its video is in a form mirelo does not decode")
                           : QCoreApplication::translate("Reason", "it holds no video"));
      return false;
    }
    AVStream* stream = format_->streams[stream_];
    const int w = stream->codecpar->width, h = stream->codecpar->height;
    if (w <= 0 || h <= 0) {
      error = log.With(QCoreApplication::translate("Reason", "its video has no size"));
      return false;
    }
    if (static_cast<qint64>(w) * h > maxPixels) {
      error = QCoreApplication::translate("Reason", "its frames are %1 x %2 pixels, more than %3")
                  .arg(w)
                  .arg(h)
                  .arg(MillionPixels(maxPixels));
      return false;
    }
    decoder_ = avcodec_alloc_context3(codec);
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    held_ = av_frame_alloc();
    if (decoder_ == nullptr || packet_ == nullptr || frame_ == nullptr || held_ == nullptr) {
      error = QCoreApplication::translate("Reason", "out of memory");
      return false;
    }
    rc = avcodec_parameters_to_context(decoder_, stream->codecpar);
    decoder_->thread_count = 1;
    decoder_->max_pixels = maxPixels;
    decoder_->codec_whitelist = av_strdup(kCodecs);
    if (rc >= 0) rc = avcodec_open2(decoder_, codec, nullptr);
    if (rc < 0) {
      error = log.With(QCoreApplication::translate("Reason", "its video cannot be decoded: %1").arg(AvError(rc)));
      return false;
    }
    // As shown: the pixel aspect stretches the width, the display matrix turns the picture.
    const AVRational aspect = av_guess_sample_aspect_ratio(format_, stream, nullptr);
    qint64 shownWidth = w;
    if (aspect.num > 0 && aspect.den > 0) {
      // A stored width of 720 with a pixel aspect of 16:15 is shown 768 wide. The limits keep an
      // extreme aspect from giving a width of 0 or more than four times the stored one.
      shownWidth = std::clamp<qint64>(std::llround(static_cast<double>(w) * aspect.num / aspect.den), 1, 4 * qint64{w});
    }
    if (const std::uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
      const double degrees = av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix));
      // FFmpeg gives the turn counterclockwise; the picture is shown turned back by as much.
      if (std::isfinite(degrees)) turns_ = static_cast<int>(std::lround(-degrees / 90.0)) % 4;
    }
    unturned_ = QSize(static_cast<int>(shownWidth), h);
    // An odd number of quarter turns swaps width and height. A negative odd count leaves a
    // remainder of -1, which is not 0 either, so it takes the same branch.
    info_.Size = turns_ % 2 == 0 ? unturned_ : unturned_.transposed();
    timeBase_ = av_q2d(stream->time_base);
    // Times are counted from the stream's start: with a time base of 1/90000 and a start of 900, a
    // timestamp of 90900 is 1 s.
    start_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // The stream's duration is in its own time base, the container's in FFmpeg's common one. The
    // stream's comes first; if neither is given, the duration keeps its default.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
      info_.DurationS = static_cast<double>(stream->duration) * timeBase_;
    } else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
      info_.DurationS = static_cast<double>(format_->duration) / AV_TIME_BASE;
    }
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) info_.FrameRate = av_q2d(rate);
    info_.Container = QString::fromUtf8(format_->iformat->name);
    info_.Codec = QString::fromUtf8(codec->name);
    log_ = &log;
    return true;
  }

  const VideoInfo& Info() const override { return info_; }

  void SeekNear(double timeS) override {
    // A freshly opened file already stands at its start, so time 0 needs no seek.
    if (timeS <= 0 || timeBase_ <= 0) return;
    const double ts = static_cast<double>(start_) + timeS / timeBase_;
    if (!(std::abs(ts) < 0x1p62)) return;  // a time base or start no seek can reach
    // Lands on a point at or before the time from which decoding can start. The decoder still
    // holds data from the old position and is emptied. A seek that fails is no error: reading goes
    // on from where it was, and the pickers skip the frames before the range.
    if (av_seek_frame(format_, stream_, static_cast<std::int64_t>(ts), AVSEEK_FLAG_BACKWARD) >= 0)
      avcodec_flush_buffers(decoder_);
  }

  // Asks the decoder for a frame first and feeds it a packet only when it wants more, since one
  // packet may yield no frame or several. At the end of the file an empty packet makes the decoder
  // give out the frames it still holds, and its own end then ends the loop.
  bool Next(double& timeS, QString& error) override {
    for (;;) {
      const int rc = avcodec_receive_frame(decoder_, frame_);
      if (rc == 0) {
        // Only refusals in a row count, so a long file with scattered damage still plays. Errors
        // on sending a packet and on receiving a frame share the count, and the 65th without a
        // frame between them ends the reading.
        damaged_ = 0;
        const std::int64_t pts = frame_->best_effort_timestamp;
        // For a frame without a usable time: one frame's length after the last, or 0.04 s, which
        // is 25 frames a second, when the rate is unknown.
        const double step = info_.FrameRate > 0 ? 1.0 / info_.FrameRate : 0.04;
        // In doubles: a hostile stream's timestamps may lie a whole int64 apart.
        timeS = pts == AV_NOPTS_VALUE ? lastTime_ + step
                                      : (static_cast<double>(pts) - static_cast<double>(start_)) * timeBase_;
        if (!std::isfinite(timeS)) timeS = lastTime_ + step;
        lastTime_ = timeS;
        return true;
      }
      if (rc == AVERROR_EOF) return false;
      if (rc != AVERROR(EAGAIN)) {
        if (++damaged_ > kMaxDamagedPackets) return Fail(rc, error);
        continue;
      }
      if (draining_) return false;
      const int read = av_read_frame(format_, packet_);
      if (read < 0) {
        // The end of the file, or a damage the demuxer cannot pass: what was decoded so far stands.
        if (read != AVERROR_EOF && !anyFrame_) return Fail(read, error);
        draining_ = true;
        avcodec_send_packet(decoder_, nullptr);
        continue;
      }
      const bool ours = packet_->stream_index == stream_;
      const int sent = ours ? avcodec_send_packet(decoder_, packet_) : 0;
      // Packets of other streams are dropped too; without this each of them would keep its data
      // allocated.
      av_packet_unref(packet_);
      if (sent < 0 && sent != AVERROR(EAGAIN) && ++damaged_ > kMaxDamagedPackets) return Fail(sent, error);
    }
  }

  void Hold() override {
    // The held frame must be emptied first, as moving into a frame that still has buffers would
    // leak them. The move copies no pixels but leaves the current frame empty until Next fills it.
    av_frame_unref(held_);
    av_frame_move_ref(held_, frame_);
    anyFrame_ = true;
  }

  // Scales the frame as it is stored, then turns it. For one quarter turn and a wanted size of 90
  // x 160 it scales to 160 x 90, and the turn makes that 90 x 160.
  std::optional<GreyImage> Grey(bool held, QSize size, QString& error) override {
    const AVFrame* f = held ? held_ : frame_;
    const QSize scaled = turns_ % 2 == 0 ? size : size.transposed();
    const int w = scaled.width(), h = scaled.height();
    // Checked for every frame, because a stream may change its frame size after the header that
    // Open looked at.
    if (f->width <= 0 || f->height <= 0 || static_cast<qint64>(f->width) * f->height > decoder_->max_pixels) {
      error = QCoreApplication::translate("Reason", "a frame has no size that can be read");
      return std::nullopt;
    }
    // The scaler is reused while sizes and pixel format stay the same and rebuilt when they
    // change, as when probes and full pictures alternate. Area averaging lets all source pixels
    // count when a frame is made much smaller.
    scaler_ = sws_getCachedContext(scaler_, f->width, f->height, static_cast<AVPixelFormat>(f->format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_AREA, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) {
      error = log_->With(QCoreApplication::translate("Reason", "a frame's pixels are in a form mirelo cannot scale"));
      return std::nullopt;
    }
    rgba_.Reset(w, h, 4);
    std::uint8_t* planes[4] = {rgba_.Data(), nullptr, nullptr, nullptr};
    int strides[4] = {rgba_.Stride(), 0, 0, 0};
    const int scaledRows = sws_scale(scaler_, f->data, f->linesize, 0, f->height, planes, strides);
    // Looked at before the row count and before any pixel is used, so that rows from a scaling
    // that overran are never read.
    if (!rgba_.GuardIntact()) {
      error = QCoreApplication::translate("Reason", "a frame's scaling wrote past its rows");
      return std::nullopt;
    }
    if (scaledRows != h) {
      error = log_->With(QCoreApplication::translate("Reason", "a frame cannot be scaled"));
      return std::nullopt;
    }
    GreyImage grey;
    grey.Width = w;
    grey.Height = h;
    grey.Levels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) GreyRow(rgba_.Row(y), 4, w, grey.Levels.data() + static_cast<std::size_t>(y) * w);
    return Rotated(grey, turns_);
  }

 private:
  bool Fail(int code, QString& error) {
    error = log_->With(QCoreApplication::translate("Reason", "the video is damaged: %1").arg(AvError(code)));
    return false;
  }

  std::unique_ptr<ByteInput> input_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* decoder_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVFrame* held_ = nullptr;
  SwsContext* scaler_ = nullptr;
  ScaledRows rgba_;
  const MessageCapture* log_ = nullptr;
  VideoInfo info_;
  QSize unturned_;
  int stream_ = -1;
  int turns_ = 0;
  double timeBase_ = 0;
  std::int64_t start_ = 0;
  double lastTime_ = 0;
  int damaged_ = 0;
  bool draining_ = false;
  bool anyFrame_ = false;
};

#endif  // MIRELO_HAVE_VIDEO

// One chosen frame: the time it is taken to start at, its pixels at the final size, and how much
// it differs from the frame before it. The score matters only when picking scenes.
struct Pick {
  double TimeS = 0;
  double Score = 0;
  GreyImage Grey;
};

bool Cancelled(const std::atomic<bool>* cancelled) { return cancelled != nullptr && cancelled->load(); }

enum class NextFrame { Read, End, Failed };
// The next frame of the stream and its time, counted against the most a range may hold; Failed with the
// reason in `error` (empty when cancelled).
NextFrame ReadNextFrame(FrameSource& source, const std::atomic<bool>* cancelled, qint64& read, double& time,
                        QString& error) {
  if (Cancelled(cancelled)) return NextFrame::Failed;
  // The end and a failure are told apart by the error text alone, so it has to be empty when
  // reading begins; Decode clears it. Frames before the range count towards the limit as well.
  if (!source.Next(time, error)) return error.isEmpty() ? NextFrame::End : NextFrame::Failed;
  if (++read > kMaxVideoFramesRead) {
    error = QCoreApplication::translate("Reason", "the range holds more than %1 frames; choose a shorter one")
                .arg(kMaxVideoFramesRead);
    return NextFrame::Failed;
  }
  return NextFrame::Read;
}

// A frame that starts this little after a time counts as shown at it: timestamps in a stream's own time
// base seldom land on a decimal time exactly.
constexpr double kSameTimeS = 0.0005;

// Frames shown at `count` times evenly over [from, to): each the last frame that starts at or before its
// time, taken from when it starts (or the range's start, or the previous frame's time, if later). A frame
// shown at two of the times is taken once.
std::optional<std::vector<Pick>> PickEvenly(FrameSource& source, double from, double to, int count, QSize size,
                                            const std::atomic<bool>* cancelled, QString& error) {
  std::vector<Pick> picks;
  int next = 0;
  bool haveHeld = false, heldTaken = false;
  double heldTime = 0;
  qint64 read = 0;
  // The end itself is no target: a range of 0 to 4 with 4 frames gives 0, 1, 2 and 3.
  const auto target = [&](int i) { return from + (to - from) * i / count; };
  const auto take = [&](bool held, double start) {
    // The held frame already stands for an earlier target; that is a success, and the target is
    // used up without a second picture.
    if (held && heldTaken) return true;
    std::optional<GreyImage> grey = source.Grey(held, size, error);
    if (!grey) return false;
    double time = std::max(start, from);
    // Keeps the times from going backwards even if the stream's do, so no hold comes out negative.
    if (!picks.empty()) time = std::max(time, picks.back().TimeS);
    picks.push_back({time, 0, std::move(*grey)});
    if (held) heldTaken = true;
    return true;
  };
  source.SeekNear(from);
  double time = 0;
  for (;;) {
    const NextFrame got = ReadNextFrame(source, cancelled, read, time, error);
    if (got == NextFrame::Failed) return std::nullopt;
    if (got == NextFrame::End) break;
    bool currentTaken = false;
    // Every target clearly before this frame belongs to the frame held. A frame at 1.0003 s does
    // not pass a target of 1, since 1 is not below 0.9998, so it is held and can be taken for that
    // target.
    while (next < count && target(next) < time - kSameTimeS) {
      if (haveHeld) {
        if (!take(true, heldTime)) return std::nullopt;
      } else if (!currentTaken) {  // nothing before the range: its first frame stands for its start
        if (!take(false, from)) return std::nullopt;
        currentTaken = true;
      }
      ++next;
    }
    if (time >= to - kSameTimeS || next >= count) break;
    source.Hold();
    haveHeld = true;
    // A frame already taken as the current one must not be taken again once it is held.
    heldTaken = currentTaken;
    heldTime = time;
  }
  // The stream ended before the remaining targets: its last frame is shown at all of them, and is
  // taken once.
  for (; haveHeld && next < count; ++next) {
    if (!take(true, heldTime)) return std::nullopt;
  }
  return picks;
}

// The first frame of the range and the `count` - 1 frames that differ most from the frame before them.
std::optional<std::vector<Pick>> PickScenes(FrameSource& source, double from, double to, int count, QSize size,
                                            const std::atomic<bool>* cancelled, QString& error) {
  const QSize probeSize = FitInside(size, QSize(kProbeSide, kProbeSide));
  std::vector<Pick> picks;
  std::optional<GreyImage> previous;
  bool haveHeld = false, started = false;
  qint64 read = 0;
  const auto consider = [&](bool held, double time, double score) {
    if (static_cast<int>(picks.size()) >= count) {
      const auto weakest =
          std::min_element(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.Score < b.Score; });
      // On equal scores the earlier frame stays. The first frame has an infinite score, so no
      // other can push it out.
      if (weakest->Score >= score) return true;
      picks.erase(weakest);
    }
    std::optional<GreyImage> grey = source.Grey(held, size, error);
    if (!grey) return false;
    picks.push_back({time, score, std::move(*grey)});
    return true;
  };
  source.SeekNear(from);
  double time = 0;
  for (;;) {
    const NextFrame got = ReadNextFrame(source, cancelled, read, time, error);
    if (got == NextFrame::Failed) return std::nullopt;
    if (got == NextFrame::End) break;
    // Before a first frame is chosen, even a frame past the end has to go on: it may be what shows
    // that the held frame fills the whole range.
    if (time >= to - kSameTimeS && started) break;
    if (time < from - kSameTimeS) {
      source.Hold();
      haveHeld = true;
      continue;
    }
    std::optional<GreyImage> probe = source.Grey(false, probeSize, error);
    if (!probe) return std::nullopt;
    if (!started) {
      started = true;
      constexpr double kFirst = std::numeric_limits<double>::infinity();
      // With a range from 1.0 and frames at 0.9 and 1.1, the frame of 0.9 is taken with the time
      // 1.0. The frame of 1.1 then goes on to be scored against it below.
      if (haveHeld && time > from + kSameTimeS) {  // the frame shown at the range's start began before it
        if (!consider(true, from, kFirst)) return std::nullopt;
        std::optional<GreyImage> heldProbe = source.Grey(true, probeSize, error);
        if (!heldProbe) return std::nullopt;
        previous = std::move(heldProbe);
        if (time >= to - kSameTimeS) break;  // the range lies between two frames: the earlier one is all of it
      } else {
        if (!consider(false, from, kFirst)) return std::nullopt;
        previous = std::move(probe);
        continue;
      }
    }
    const double score = MeanDifference(*previous, *probe);
    if (!consider(false, time, score)) return std::nullopt;
    previous = std::move(probe);
  }
  if (!started && haveHeld) {  // the range starts after the last frame: that frame is shown there
    if (!consider(true, from, 0)) return std::nullopt;
  }
  // Replacing a weak pick appends the new one, and the holds are worked out from neighbours in
  // time order.
  std::sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.TimeS < b.TimeS; });
  return picks;
}

// Settles the range, lets one of the pickers choose the frames and turns their start times into
// delays. The end is the one requested or the video's own, cut to the video's length where that is
// known; a video of unknown length needs an end in the request.
std::optional<DecodedPicture> PickFrames(FrameSource& source, const VideoRequest& request,
                                         const std::atomic<bool>* cancelled, QString& error) {
  const VideoInfo& info = source.Info();
  const double from = std::max(0.0, request.FromS);
  double to = request.ToS.value_or(info.DurationS);
  if (!request.ToS && info.DurationS <= 0) {
    error = QCoreApplication::translate("Reason", "the video does not say how long it is; give the range's end");
    return std::nullopt;
  }
  if (info.DurationS > 0) to = std::min(to, info.DurationS);
  // A file may claim any length; the holds are counted in hundredths within a day.
  to = std::min(to, kMaxVideoSeconds);
  // Written as a negation so that a time that is not a number is refused as well.
  if (!(to > from)) {
    error =
        info.DurationS > 0 && from >= info.DurationS
            ? QCoreApplication::translate("Reason", "the range starts at %1 s, after the video's end at %2 s")
                  .arg(from, 0, 'f', 2)
                  .arg(info.DurationS, 0, 'f', 2)
            : QCoreApplication::translate("Reason", "the range is empty: it ends at %1 s, not after its start at %2 s")
                  .arg(to, 0, 'f', 2)
                  .arg(from, 0, 'f', 2);
    return std::nullopt;
  }
  const int count = std::clamp(request.Frames, 1, kSlotCount);
  const QSize size = DecodeTarget(info.Size);
  std::optional<std::vector<Pick>> picks = request.Pick == FramePick::Scenes
                                               ? PickScenes(source, from, to, count, size, cancelled, error)
                                               : PickEvenly(source, from, to, count, size, cancelled, error);
  if (!picks) {
    // An empty error tells the caller of a cancellation, even if reading failed at the same
    // moment.
    if (Cancelled(cancelled)) error.clear();
    return std::nullopt;
  }
  if (picks->empty()) {
    error = QCoreApplication::translate("Reason", "the range holds no frame that can be decoded");
    return std::nullopt;
  }

  DecodedPicture picture;
  picture.Format = info.Container;
  picture.Size = info.Size;
  picture.FrameCount = static_cast<int>(picks->size());
  // Each hold ends where the next frame's begins, both rounded to hundredths from the range's start, so
  // that the holds add up to the range.
  const auto hundredths = [&](double t) { return std::llround((t - from) * 100.0); };
  // The frames stacked on top of each other as one tall picture, so that a single threshold is
  // found for all of them. One per frame could turn the same grey dark in one frame and light in
  // the next.
  GreyImage all;
  all.Width = size.width();
  for (std::size_t i = 0; i < picks->size(); ++i) {
    const double end = i + 1 < picks->size() ? (*picks)[i + 1].TimeS : to;
    DecodedFrame frame;
    frame.DelayMs = static_cast<int>(10 * std::max<long long>(0, hundredths(end) - hundredths((*picks)[i].TimeS)));
    frame.Grey = std::move((*picks)[i].Grey);
    all.Height += frame.Grey.Height;
    all.Levels.insert(all.Levels.end(), frame.Grey.Levels.begin(), frame.Grey.Levels.end());
    picture.Frames.push_back(std::move(frame));
  }
  const int threshold = OtsuThreshold(all);
  for (DecodedFrame& frame : picture.Frames) frame.AutoThreshold = threshold;
  return picture;
}

// Chooses the reader by content, not by name. The log is passed as an untyped pointer because its
// class exists only in builds with FFmpeg; there it must point to a MessageCapture.
std::unique_ptr<FrameSource> OpenSource(std::unique_ptr<QIODevice> device, std::span<const std::uint8_t> bytes,
                                        qint64 maxPixels, [[maybe_unused]] const void* log, QString& error) {
  // Peeking leaves the position at the start, so the reader chosen afterwards sees the file from
  // its first byte.
  const QByteArray head = device->peek(1 << 20);
  if (ScanWebp(head).Animated) {
    auto source = std::make_unique<QtAnimationSource>();
    if (!source->Open(std::move(device), head, maxPixels, error)) return nullptr;
    return source;
  }
#if MIRELO_HAVE_VIDEO
  std::unique_ptr<ByteInput> input;
  if (auto* file = qobject_cast<QFile*>(device.get())) {
    // Ownership moves to the new FileInput; without the release two owners would delete the same
    // file.
    device.release();
    input = std::make_unique<FileInput>(std::unique_ptr<QFile>(file));
  } else {
    // This reads the caller's bytes directly, without a copy, so they have to stay alive as long
    // as the source.
    input = std::make_unique<MemoryInput>(bytes);
  }
  auto source = std::make_unique<FfmpegSource>();
  if (!source->Open(std::move(input), maxPixels, *static_cast<const MessageCapture*>(log), error)) return nullptr;
  return source;
#else
  (void)bytes;
  error = kNoVideo;
  return nullptr;
#endif
}

std::optional<DecodedPicture> Decode(std::unique_ptr<QIODevice> device, std::span<const std::uint8_t> bytes,
                                     const VideoRequest& request, const std::atomic<bool>* cancelled, QString& error,
                                     VideoInfo* probed) {
  error.clear();
#if MIRELO_HAVE_VIDEO
  // Declared before the source and so destroyed after it: the source points to it, and what FFmpeg
  // says while closing still finds a valid list.
  const MessageCapture log;
  const void* capture = &log;
#else
  const void* capture = nullptr;
#endif
  std::unique_ptr<FrameSource> source = OpenSource(std::move(device), bytes, request.MaxPixels, capture, error);
  if (!source) return std::nullopt;
  // A probe ends once the source is open, before frames are picked. The empty picture it returns
  // only signals success.
  if (probed != nullptr) {
    *probed = source->Info();
    return DecodedPicture{};
  }
  return PickFrames(*source, request, cancelled, error);
}

}  // namespace

// Concerns the formats read through FFmpeg; animated WebP is read in either case.
bool VideoSupported() { return MIRELO_HAVE_VIDEO != 0; }

QStringList VideoFileSuffixes() {
  return {QStringLiteral("mp4"),  QStringLiteral("m4v"), QStringLiteral("mov"),
          QStringLiteral("webm"), QStringLiteral("mkv"), QStringLiteral("avi")};
}

bool IsVideoFileName(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (VideoFileSuffixes().contains(suffix)) return true;
  // WebP is mostly used for still pictures, so the name does not settle it and the file is opened
  // to look at its animation flag. One that cannot be read counts as no video.
  if (suffix != WebpExtension()) return false;
  QFile file(path);
  return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && ScanWebp(file.read(64)).Animated;
}

std::optional<VideoInfo> ProbeVideo(const QString& path, QString& error) {
  auto file = std::make_unique<QFile>();
  if (!OpenRegularFile(path, *file, error)) return std::nullopt;
  VideoInfo info;
  if (!Decode(std::move(file), {}, VideoRequest{}, nullptr, error, &info)) return std::nullopt;
  return info;
}

std::optional<DecodedPicture> DecodeVideoFrames(const QString& path, const VideoRequest& request,
                                                const std::atomic<bool>* cancelled, QString& error) {
  auto file = std::make_unique<QFile>();
  if (!OpenRegularFile(path, *file, error)) return std::nullopt;
  // Checked here so that an empty file gets a reason of its own instead of being called an unknown
  // format.
  if (file->size() == 0) {
    error = QCoreApplication::translate("Reason", "the file is empty");
    return std::nullopt;
  }
  return Decode(std::move(file), {}, request, cancelled, error, nullptr);
}

std::optional<DecodedPicture> DecodeVideoBytes(std::span<const std::uint8_t> bytes, const VideoRequest& request,
                                               const std::atomic<bool>* cancelled, QString& error) {
  auto buffer = std::make_unique<QBuffer>();
  // The buffer holds a copy, which the WebP check and Qt's reader use; FFmpeg is given the
  // original bytes.
  buffer->setData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  buffer->open(QIODevice::ReadOnly);
  return Decode(std::move(buffer), bytes, request, cancelled, error, nullptr);
}

}  // namespace mirelo
