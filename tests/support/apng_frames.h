/*
 * Checks exported frames by shrinking each scale x scale square of the decoded canvas back to one
 * LCD pixel. Packets supply the delays and the decoder supplies the pictures; the two lists are
 * joined by index once the decoder is drained. A canvas that is not pure black and white, or not
 * evenly scaled, still decodes but marks its frame Mixed.
 */
#pragma once

// An animated PNG read back through FFmpeg's own APNG demuxer and decoder, each frame as the whole canvas
// as dark pixels of the LCD, and its delay in milliseconds.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace mirelo::testing_support {

struct ApngFrame {
  std::vector<std::uint8_t> Dark;  // lcdWidth x lcdHeight, 1 where the frame is black
  int DelayMs = 0;
  bool Mixed = false;  // a pixel neither black nor white, or one scaled pixel not of one colour
};

struct ApngAnimation {
  int Width = 0;
  int Height = 0;
  std::vector<ApngFrame> Frames;
};

// `scale` must be above zero, as it divides the canvas size. Gives nullopt when opening or decoder
// setup fails; a read error later just ends the list of frames.
inline std::optional<ApngAnimation> DecodeApng(const QString& path, int scale) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.toUtf8().constData(), av_find_input_format("apng"), nullptr) < 0)
    return std::nullopt;
  std::optional<ApngAnimation> out;
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_APNG);
  AVCodecContext* decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (decoder && packet && frame && avformat_find_stream_info(format, nullptr) >= 0 && format->nb_streams == 1 &&
      avcodec_parameters_to_context(decoder, format->streams[0]->codecpar) >= 0 &&
      avcodec_open2(decoder, codec, nullptr) >= 0) {
    const AVRational base = format->streams[0]->time_base;
    ApngAnimation animation;
    animation.Width = decoder->width;
    animation.Height = decoder->height;
    const int lcdWidth = animation.Width / scale;
    const int lcdHeight = animation.Height / scale;
    std::vector<int> delays;
    const auto take = [&] {
      while (avcodec_receive_frame(decoder, frame) == 0) {
        ApngFrame f;
        f.Dark.resize(static_cast<std::size_t>(lcdWidth) * lcdHeight);
        for (int y = 0; y < frame->height; ++y) {
          for (int x = 0; x < frame->width; ++x) {
            // Any other pixel format counts as mid-grey, so the frame ends up Mixed with nothing
            // dark.
            const std::uint8_t v =
                frame->format == AV_PIX_FMT_GRAY8 ? frame->data[0][y * frame->linesize[0] + x] : 0x80;
            if (v != 0 && v != 0xFF) f.Mixed = true;
            // Leftover columns and rows past the last whole square have no place in Dark.
            if (x / scale >= lcdWidth || y / scale >= lcdHeight) continue;
            std::uint8_t& dark = f.Dark[static_cast<std::size_t>(y / scale) * lcdWidth + x / scale];
            // Rows run top down, so a square's top-left pixel is stored before the others are
            // compared with it: at scale 4, (9, 5) is checked against (8, 4).
            if (x % scale == 0 && y % scale == 0) {
              dark = v == 0 ? 1 : 0;
            } else if (dark != (v == 0 ? 1 : 0)) {
              f.Mixed = true;
            }
          }
        }
        animation.Frames.push_back(std::move(f));
      }
    };
    while (av_read_frame(format, packet) >= 0) {
      // Read before the unref below, which resets the packet's duration.
      delays.push_back(static_cast<int>(av_rescale_q(packet->duration, base, AVRational{1, 1000})));
      avcodec_send_packet(decoder, packet);
      av_packet_unref(packet);
      take();
    }
    // A null packet starts draining, which brings out frames the decoder still holds back.
    avcodec_send_packet(decoder, nullptr);
    take();
    for (std::size_t i = 0; i < animation.Frames.size() && i < delays.size(); ++i)
      animation.Frames[i].DelayMs = delays[i];
    out = std::move(animation);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
  return out;
}

}  // namespace mirelo::testing_support
