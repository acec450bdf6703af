#include "document/apng_writer.h"

#include <QCoreApplication>

#include "document/file_io.h"

#if MIRELO_HAVE_VIDEO
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cstring>
#include <memory>
#include <vector>
#endif

namespace mirelo {

QString ApngUnavailableReason() {
  return QCoreApplication::translate("Reason", "this build of mirelo writes no APNG (built without FFmpeg)");
}

#if MIRELO_HAVE_VIDEO

bool ApngAvailable() { return true; }

namespace {

// Codec and stream both count in milliseconds, so frame durations serve as timestamps without
// conversion.
constexpr AVRational kMs{1, 1000};

// The muxer seeks back to write the frame count into the header: the file is laid out in memory, then
// written whole.
struct MemoryOut {
  std::vector<std::uint8_t> Bytes;
  // The next write starts here; after a seek back it lies before the end of Bytes.
  std::size_t At = 0;
};

// (FFmpeg 5 declares the data writable.)
int WriteOut(void* opaque, std::uint8_t* data, int size) {
  auto* out = static_cast<MemoryOut*>(opaque);
  // Grows the buffer just when the write passes its end: 4 bytes at position 8 of 100 overwrite in
  // place, while 4 at position 98 make it 102.
  if (out->At + static_cast<std::size_t>(size) > out->Bytes.size()) out->Bytes.resize(out->At + size);
  std::memcpy(out->Bytes.data() + out->At, data, static_cast<std::size_t>(size));
  out->At += static_cast<std::size_t>(size);
  return size;
}

// A size query answers without moving. SEEK_SET takes the offset as it is, and a target past the
// end is accepted: the next write then fills the gap with zeros.
std::int64_t SeekOut(void* opaque, std::int64_t offset, int whence) {
  auto* out = static_cast<MemoryOut*>(opaque);
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) return static_cast<std::int64_t>(out->Bytes.size());
  std::int64_t to = offset;
  if (whence == SEEK_CUR) to += static_cast<std::int64_t>(out->At);
  if (whence == SEEK_END) to += static_cast<std::int64_t>(out->Bytes.size());
  if (to < 0) return AVERROR(EINVAL);
  out->At = static_cast<std::size_t>(to);
  return to;
}

QString AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QString::fromUtf8(text);
}

// Encodes frames of one size into an APNG held in memory. Call Frame for each picture in order,
// then Finish once. The first failure clears ready_, so later calls return false at once and
// Error() keeps the cause. The I/O context holds a pointer to out_, so the object must not be
// moved.
class ApngEncoder {
 public:
  ApngEncoder(int width, int height, int scale, bool loops, int lastMs) : width_(width), scale_(scale) {
    ready_ = Open(height, loops, lastMs);
  }

  bool Frame(const LcdFrame& frame) {
    if (!ready_) return false;
    // The encoder may still hold a reference to the previous frame's buffer; this gives the frame
    // a buffer of its own before its pixels are overwritten.
    if (const int r = av_frame_make_writable(frame_.get()); r < 0) return Failed(r);
    for (int y = 0; y < frame_->height; ++y) {
      // Each source pixel becomes a square of scale_ by scale_: at scale 3, output row 7 reads
      // source row 2, and columns 0 to 2 read source column 0.
      const std::uint8_t* dark = frame.Dark.data() + static_cast<std::size_t>(y / scale_) * width_;
      std::uint8_t* row = frame_->data[0] + static_cast<std::ptrdiff_t>(y) * frame_->linesize[0];
      for (int x = 0; x < frame_->width; ++x) row[x] = dark[x / scale_] ? 0x00 : 0xFF;
    }
    // A frame starts where the durations before it end: 100 ms and then 50 ms give timestamps 0
    // and 100. The last duration shows in no timestamp, which is why Open passes it separately.
    frame_->pts = timestampMs_;
    timestampMs_ += frame.DurationMs;
    return Send(frame_.get());
  }

  bool Finish(AtomicFile& file) {
    // A null frame tells the encoder that no more follow, so Send drains its remaining packets
    // before the trailer is written.
    if (!ready_ || !Send(nullptr)) return false;
    if (const int r = av_write_trailer(format_.get()); r < 0) return Failed(r);
    // Pushes what the I/O buffer still holds into out_, which is read next.
    avio_flush(io_.get());
    return file.Write(out_.Bytes);
  }

  QString Error() const { return QStringLiteral("APNG encoding failed: %1").arg(error_); }

 private:
  bool Open(int height, bool loops, int lastMs) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_APNG);
    if (!codec) {
      error_ = QStringLiteral("FFmpeg has no APNG encoder");
      return false;
    }
    codec_.reset(avcodec_alloc_context3(codec));
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    if (!codec_ || !frame_ || !packet_) return Failed(AVERROR(ENOMEM));
    codec_->width = width_ * scale_;
    codec_->height = height * scale_;
    codec_->pix_fmt = AV_PIX_FMT_GRAY8;
    codec_->time_base = kMs;
    if (const int r = avcodec_open2(codec_.get(), codec, nullptr); r < 0) return Failed(r);
    frame_->format = AV_PIX_FMT_GRAY8;
    frame_->width = codec_->width;
    frame_->height = codec_->height;
    if (const int r = av_frame_get_buffer(frame_.get(), 0); r < 0) return Failed(r);

    AVFormatContext* format = nullptr;
    if (const int r = avformat_alloc_output_context2(&format, nullptr, "apng", nullptr); r < 0) return Failed(r);
    format_.reset(format);
    constexpr int kBuffer = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    if (!buffer) return Failed(AVERROR(ENOMEM));
    // On success the context takes over the buffer and IoFree releases both; on failure it must be
    // freed here.
    io_.reset(avio_alloc_context(buffer, kBuffer, 1, &out_, nullptr, WriteOut, SeekOut));
    if (!io_) {
      av_free(buffer);
      return Failed(AVERROR(ENOMEM));
    }
    format_->pb = io_.get();
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    stream_ = avformat_new_stream(format_.get(), nullptr);
    if (!stream_) return Failed(AVERROR(ENOMEM));
    stream_->time_base = kMs;
    // Comes after avcodec_open2, so the stream also gets what the encoder set while opening.
    if (const int r = avcodec_parameters_from_context(stream_->codecpar, codec_.get()); r < 0) return Failed(r);
    // For this muxer 0 plays means looping without end, and 1 means playing once.
    av_opt_set_int(format_->priv_data, "plays", loops ? 0 : 1, 0);
    // The last frame's time, which no next frame tells; 0 leaves it the one before's.
    av_opt_set_q(format_->priv_data, "final_delay", AVRational{lastMs, 1000}, 0);
    if (const int r = avformat_write_header(format_.get(), nullptr); r < 0) return Failed(r);
    return true;
  }

  void Fail(int code) { error_ = AvError(code); }
  // Returns false in every case, so callers can record the error and leave in one statement.
  bool Failed(int code) {
    Fail(code);
    ready_ = false;
    return false;
  }

  bool Send(const AVFrame* frame) {
    if (const int r = avcodec_send_frame(codec_.get(), frame); r < 0) return Failed(r);
    for (;;) {
      const int r = avcodec_receive_packet(codec_.get(), packet_.get());
      // One frame may yield no packet or several. EAGAIN means that the encoder wants more input
      // and EOF that it is drained; both end the loop as success.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return Failed(r);
      // The muxer may have changed the stream's time base when it wrote the header.
      av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      if (const int w = av_write_frame(format_.get(), packet_.get()); w < 0) return Failed(w);
      // av_write_frame does not take over the packet, so its data is released here before the next
      // receive.
      av_packet_unref(packet_.get());
    }
  }

  struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
  };
  struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
  };
  struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
  };
  struct FormatFree {
    void operator()(AVFormatContext* f) const { avformat_free_context(f); }
  };
  struct IoFree {
    void operator()(AVIOContext* io) const {
      // The library may have replaced the buffer given in Open, so the current one is freed
      // through the context, which does not free it itself.
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  };

  int width_;
  int scale_;
  std::int64_t timestampMs_ = 0;
  bool ready_ = false;
  MemoryOut out_;
  std::unique_ptr<AVCodecContext, CodecFree> codec_;
  std::unique_ptr<AVFrame, FrameFree> frame_;
  std::unique_ptr<AVPacket, PacketFree> packet_;
  std::unique_ptr<AVIOContext, IoFree> io_;  // freed after the format that writes into it
  std::unique_ptr<AVFormatContext, FormatFree> format_;
  AVStream* stream_ = nullptr;
  QString error_;
};

}  // namespace

Rendering RenderApng(const QString& path, AnimationProject& project, const PictureSource& pictures,
                     const PlaybackOptions& options, int scale) {
  const PictureSource once = ReadOnce(pictures);
  Rendering out;
  out.FailedPath = path;
  // The header says whether the file loops and the last frame's time: a first run that draws finds out both.
  int lastMs = 0;
  // Overwritten by each frame, so the last one's duration remains.
  out.Run = Play(project, once, options, [&](const LcdFrame& frame) {
    lastMs = frame.DurationMs;
    return true;
  });
  // Leaves before the output is opened, so a run not worth writing does not touch the file.
  if (!RunIsWorthWriting(out)) return out;
  AtomicFile file(path);
  if (!file.Open()) {
    out.Saved = file.Result();
    return out;
  }
  bool ok = true;
  {
    ApngEncoder apng(out.Run.Width, out.Run.Height, scale, out.Run.Loops, lastMs);
    // Returning false stops the playback once encoding fails. A refusal while ok is still true
    // therefore came from the run itself.
    out.Run = Play(project, once, options, [&](const LcdFrame& frame) { return ok = ok && apng.Frame(frame); });
    if (out.Run.Refused && ok) return out;  // cancelled: the file is dropped with `file`
    ok = ok && apng.Finish(file);
    // The encoder's message is used when the file reports no error of its own; a file error is
    // picked up below instead.
    if (!ok && file.Result().Ok()) out.Saved = {SaveOutcome::WriteFailed, apng.Error()};
  }
  if (ok) file.Commit();
  if (ok || !file.Result().Ok()) out.Saved = file.Result();
  return out;
}

#else

bool ApngAvailable() { return false; }

// Fails without playing anything; the parameters are there to match the other build's signature.
Rendering RenderApng(const QString& path, AnimationProject&, const PictureSource&, const PlaybackOptions&, int) {
  Rendering out;
  out.FailedPath = path;
  out.Saved = {SaveOutcome::WriteFailed, ApngUnavailableReason()};
  return out;
}

#endif

}  // namespace mirelo
