#pragma once

// An animated WebP read back through libwebp's own decoder (WebPAnimDecoder), each frame as the whole
// canvas a viewer shows, as dark pixels of the LCD, and its duration in milliseconds.

#include <webp/demux.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace mirelo::testing_support {

struct WebpFrame {
  std::vector<std::uint8_t> Dark;  // lcdWidth x lcdHeight, 1 where the frame is black at the pixel's centre
  int DurationMs = 0;
  bool Mixed = false;  // a pixel neither black nor white, or one scaled pixel not of one colour
};

struct WebpAnimation {
  int Width = 0;  // of the canvas
  int Height = 0;
  int LoopCount = -1;  // 0 loops for ever
  std::vector<WebpFrame> Frames;
};

// Nothing when libwebp cannot read the file as an animation.
inline std::optional<WebpAnimation> DecodeWebp(const QString& path, int scale) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return std::nullopt;
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return std::nullopt;
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  WebpAnimation out;
  out.Width = static_cast<int>(info.canvas_width);
  out.Height = static_cast<int>(info.canvas_height);
  out.LoopCount = static_cast<int>(info.loop_count);
  const int lcdWidth = out.Width / scale;
  const int lcdHeight = out.Height / scale;
  int before = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* rgba = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) {
      WebPAnimDecoderDelete(decoder);
      return std::nullopt;
    }
    WebpFrame frame;
    frame.DurationMs = timestamp - before;
    before = timestamp;
    frame.Dark.resize(static_cast<std::size_t>(lcdWidth) * lcdHeight);
    for (int y = 0; y < out.Height; ++y) {
      for (int x = 0; x < out.Width; ++x) {
        const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * out.Width + x) * 4;
        const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255;
        const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
        if (!black && !white) frame.Mixed = true;
        if (x / scale >= lcdWidth || y / scale >= lcdHeight) continue;
        std::uint8_t& dark = frame.Dark[static_cast<std::size_t>(y / scale) * lcdWidth + x / scale];
        if (x % scale == 0 && y % scale == 0) {
          dark = black ? 1 : 0;
        } else if (dark != (black ? 1 : 0)) {
          frame.Mixed = true;
        }
      }
    }
    out.Frames.push_back(std::move(frame));
  }
  WebPAnimDecoderDelete(decoder);
  return out;
}

}  // namespace mirelo::testing_support
