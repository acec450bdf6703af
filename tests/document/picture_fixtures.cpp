#include "picture_fixtures.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdio>

namespace mirelo::fixtures {

namespace {

void PngAppend(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void BigEndian32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(Bytes& b, const char* type, const Bytes& data) {
  BigEndian32(b, static_cast<std::uint32_t>(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  b.insert(b.end(), typed.begin(), typed.end());
  BigEndian32(b, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

int GifAppend(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

void Little(Bytes& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

Bytes WritePng(int width, int height, const Rgba& pixel, bool interlaced, int level, int channels) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * channels);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, PngAppend, nullptr);
  png_set_compression_level(png, level);
  const int type = channels == 1 ? PNG_COLOR_TYPE_GRAY : channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, type,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::array<std::uint8_t, 4> p = pixel(x, y);
        std::copy(p.begin(), p.begin() + channels, row.begin() + channels * x);
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes PngBomb(std::uint32_t width, std::uint32_t height) {
  Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  BigEndian32(header, width);
  BigEndian32(header, height);
  header.insert(header.end(), {1, 0, 0, 0, 0});  // 1-bit grey, no interlace
  Chunk(b, "IHDR", header);
  z_stream z{};
  deflateInit(&z, Z_BEST_SPEED);
  Bytes row(1 + (width + 7) / 8, 0xFF);
  row[0] = 0;  // filter: none
  Bytes compressed;
  std::array<std::uint8_t, 65536> buffer{};
  for (std::uint32_t y = 0; y < height; ++y) {
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      compressed.insert(compressed.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  Chunk(b, "IDAT", compressed);
  Chunk(b, "IEND", {});
  return b;
}

Bytes WriteJpeg(int width, int height, const Rgba& pixel, int quality, int orientation) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  if (orientation > 0) {
    // "Exif\0\0", a big-endian TIFF header and one IFD entry: Orientation (0x0112), SHORT, 1 value.
    const std::array<JOCTET, 32> exif{
        'E', 'x', 'i', 'f',  0,    0, 'M', 'M', 0, 42, 0, 0, 0,
        8,   0,   1,   0x01, 0x12, 0, 3,   0,   0, 0,  1, 0, static_cast<JOCTET>(orientation),
        0,   0,   0,   0,    0,    0};
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  }
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      const std::array<std::uint8_t, 4> p = pixel(x, y);
      std::copy(p.begin(), p.begin() + 3, row.begin() + 3 * x);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  free(buffer);
  return out;
}

Bytes WriteGif(int screenWidth, int screenHeight, int frameWidth, int frameHeight, const std::vector<int>& delaysCs) {
  Bytes out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, GifAppend, &err);
  GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, screenWidth, screenHeight, 1, 1, map);
  std::vector<GifPixelType> row(static_cast<std::size_t>(frameWidth));
  for (std::size_t i = 0; i < delaysCs.size(); ++i) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.DelayTime = delaysCs[i];
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    EGifPutImageDesc(gif, 0, 0, frameWidth, frameHeight, false, nullptr);
    for (int y = 0; y < frameHeight; ++y) {
      for (int x = 0; x < frameWidth; ++x) row[static_cast<std::size_t>(x)] = ((x + y + static_cast<int>(i)) & 1);
      EGifPutLine(gif, row.data(), frameWidth);
    }
  }
  GifFreeMapObject(map);
  EGifCloseFile(gif, &err);
  return out;
}

Bytes BmpHeaderOnly(int width, int height) {
  Bytes b{'B', 'M'};
  const std::uint32_t pixels =
      static_cast<std::uint32_t>(((width * 3 + 3) / 4) * 4) * static_cast<std::uint32_t>(height);
  Little(b, 54 + pixels, 4);
  Little(b, 0, 4);
  Little(b, 54, 4);
  Little(b, 40, 4);
  Little(b, static_cast<std::uint32_t>(width), 4);
  Little(b, static_cast<std::uint32_t>(height), 4);
  Little(b, 1, 2);
  Little(b, 24, 2);
  Little(b, 0, 4);
  Little(b, pixels, 4);
  Little(b, 2835, 4);
  Little(b, 2835, 4);
  Little(b, 0, 4);
  Little(b, 0, 4);
  return b;
}

}  // namespace mirelo::fixtures
