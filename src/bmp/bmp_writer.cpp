#include "bmp/bmp_writer.h"

#include <algorithm>
#include <cstring>

namespace mirelo {

namespace {

void PutLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> StandardBmpBytes(const MonoImage& image) {
  const std::size_t stride = static_cast<std::size_t>(MonoStride(image.Width));
  const std::size_t pixels = stride * static_cast<std::size_t>(image.Height);
  std::vector<std::uint8_t> out(kStandardPixelOffset + pixels, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutLe(out, 2, static_cast<std::uint32_t>(out.size()), 4);
  PutLe(out, 10, kStandardPixelOffset, 4);
  PutLe(out, 14, 40, 4);
  PutLe(out, 18, static_cast<std::uint32_t>(image.Width), 4);
  PutLe(out, 22, static_cast<std::uint32_t>(image.Height), 4);  // positive: bottom row first
  PutLe(out, 26, 1, 2);                                         // planes
  PutLe(out, 28, 1, 2);                                         // bits per pixel
  PutLe(out, 34, static_cast<std::uint32_t>(pixels), 4);
  PutLe(out, 38, 2835, 4);  // 72 dpi
  PutLe(out, 42, 2835, 4);
  PutLe(out, 46, 2, 4);  // colours in the palette
  // Entry 0 black (00 00 00 00) stays as zeroed; entry 1 white.
  out[58] = out[59] = out[60] = 0xFF;
  const std::size_t copy = std::min(stride, static_cast<std::size_t>(std::max(image.Stride, 0)));
  if (copy == 0) return out;  // a picture 0 wide has no row bytes to copy
  for (int y = 0; y < image.Height; ++y) {
    const std::size_t stored = static_cast<std::size_t>(image.Height - 1 - y);
    std::memcpy(out.data() + kStandardPixelOffset + stored * stride, image.Row(y), copy);
  }
  return out;
}

}  // namespace mirelo
