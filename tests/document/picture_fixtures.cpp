/*
 * Builds encoded pictures in memory for the tests, as byte vectors that can be decoded directly or
 * written to a file. Ordinary PNG, JPEG and GIF files go through the libraries' own encoders, with
 * a callback supplying the PNG and JPEG pixels. BMP files and the unusual PNGs are put together
 * field by field, because their headers must be able to promise far more than the file holds, or
 * their data to run past the picture. Small helpers append integers in the byte order of the
 * format and frame the PNG chunks. No state is kept between calls.
 */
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

// libpng hands over the file in pieces, and this adds each to the vector that was registered with
// png_set_write_fn, which must live until the writing ends.
void PngAppend(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// High byte first, as PNG and the zlib trailer need it: 300 becomes 00 00 01 2C.
void BigEndian32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, but the CRC covers the type and the data, so the two are
// joined first. An empty chunk such as IEND still gets a CRC over its four type letters.
void Chunk(Bytes& b, const char* type, const Bytes& data) {
  BigEndian32(b, static_cast<std::uint32_t>(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  b.insert(b.end(), typed.begin(), typed.end());
  BigEndian32(b, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// giflib takes a return value other than the length as a failed write.
int GifAppend(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Low byte first, for BMP fields: 2835 (0x0B13) in four bytes becomes 13 0B 00 00. At most 4
// bytes, since a shift by 32 is undefined.
void Little(Bytes& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// One channel stores the callback's red as grey, three drop its alpha. The count must be 1, 3 or
// 4: other counts are declared as RGBA, whose rows need four bytes a pixel.
Bytes WritePng(int width, int height, const Rgba& pixel, bool interlaced, int level, int channels) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * channels);
  // A libpng error jumps back to this point, and the caller gets an empty vector. The row buffer
  // is created before it, so the jump does not leave its scope and it is still freed.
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
  // Seven passes for Adam7, otherwise one. libpng wants the full rows again in each pass and picks
  // out the pixels itself, so the callback must give the same colour each time it is asked for a
  // point.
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

// Makes a complete picture of the stated size, whose equal white rows deflate to a tiny part of
// what they unpack to. Rows are compressed one at a time, so the unpacked picture is never held
// here. The height must be at least 1, because the stream is finished along with the last row.
Bytes PngBomb(std::uint32_t width, std::uint32_t height) {
  Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  BigEndian32(header, width);
  BigEndian32(header, height);
  header.insert(header.end(), {1, 0, 0, 0, 0});  // 1-bit grey, no interlace
  Chunk(b, "IHDR", header);
  z_stream z{};
  deflateInit(&z, Z_BEST_SPEED);
  // Eight pixels to a byte, rounded up, after the filter byte: a width of 20000 gives 2501 bytes.
  Bytes row(1 + (width + 7) / 8, 0xFF);
  row[0] = 0;  // filter: none
  Bytes compressed;
  std::array<std::uint8_t, 65536> buffer{};
  for (std::uint32_t y = 0; y < height; ++y) {
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer means zlib may hold more, so deflate is called again until it leaves
    // room; by then the row is used up.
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

// The callback's alpha is ignored. An orientation of 0 leaves out the Exif block. The standard
// error manager exits the process on a fatal error, so there is no failure result.
Bytes WriteJpeg(int width, int height, const Rgba& pixel, int quality, int orientation) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates this buffer and may replace it as it grows. Pointer and size are final after
  // jpeg_finish_compress, and freeing it is left to the caller, hence the copy and the free at the
  // end.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // The marker has to come after jpeg_start_compress and before the first row. A SHORT sits at the
  // front of its four-byte value field, so the orientation is that field's second byte; the last
  // four zeros say that no further directory follows.
  if (orientation > 0) {
    // "Exif\0\0", a big-endian TIFF header and one IFD entry: Orientation (0x0112), SHORT, 1 value.
    const std::array<JOCTET, 32> exif{
        'E', 'x', 'i', 'f',  0,    0, 'M', 'M', 0, 42, 0, 0, 0,
        8,   0,   1,   0x01, 0x12, 0, 3,   0,   0, 0,  1, 0, static_cast<JOCTET>(orientation),
        0,   0,   0,   0,    0,    0};
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  }
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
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

// Writes one frame for each delay, given in hundredths of a second. Frames lie at the top left
// corner and may differ in size from the screen. The checkerboard shifts by one pixel per frame,
// so neighbouring frames are exact opposites.
Bytes WriteGif(int screenWidth, int screenHeight, int frameWidth, int frameHeight, const std::vector<int>& delaysCs) {
  Bytes out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, GifAppend, &err);
  GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  // Graphics control blocks belong to GIF89a, and the version must be set before the screen
  // descriptor, which writes it out.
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
    // A control block applies to the image that follows it, so it is written before the image
    // descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    EGifPutImageDesc(gif, 0, 0, frameWidth, frameHeight, false, nullptr);
    for (int y = 0; y < frameHeight; ++y) {
      for (int x = 0; x < frameWidth; ++x) row[static_cast<std::size_t>(x)] = ((x + y + static_cast<int>(i)) & 1);
      EGifPutLine(gif, row.data(), frameWidth);
    }
  }
  // giflib made its own copy of the map for the screen, so this one is freed here. Closing then
  // writes the trailer and completes the output.
  GifFreeMapObject(map);
  EGifCloseFile(gif, &err);
  return out;
}

// The size fields announce 24-bit pixels, yet the result ends after its 54 header bytes. Rows are
// padded to four bytes: a width of 5 takes 15 bytes, counted as 16.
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

namespace {

// One row as runs of (count, index) and a row end; 4-bit runs hold two pixels' indices in each byte.
void RunLengthRow(Bytes& out, const std::vector<std::uint8_t>& indices, int bits) {
  // The count is a single byte, so long runs are split: 300 equal pixels give counts of 255 and
  // 45. It counts pixels even at 4 bits, where index 10 is stored as 0xAA. A run has at least one
  // pixel, as a count of zero starts an escape such as the row end.
  std::size_t x = 0;
  while (x < indices.size()) {
    std::size_t run = 1;
    while (x + run < indices.size() && run < 255 && indices[x + run] == indices[x]) ++run;
    out.push_back(static_cast<std::uint8_t>(run));
    out.push_back(bits == 8 ? indices[x] : static_cast<std::uint8_t>(indices[x] << 4 | indices[x]));
    x += run;
  }
  out.insert(out.end(), {0, 0});
}

}  // namespace

// Takes 1, 4, 8, 16, 24 or 32 bits, with run lengths for 4 and 8 alone. The pixel data is built
// first because the headers need its size. A positive height means that rows are stored from the
// bottom up.
Bytes WriteBmp(int width, int height, int bits, const Rgba& pixel, bool runLength) {
  const int colours = bits <= 8 ? 1 << bits : 0;
  const std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(colours);
  // Rounds the row up to whole 32-bit words: 10 pixels at 4 bits are 40 bits, so 8 bytes.
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  Bytes data;
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> indices;
    Bytes row(stride, 0);
    for (int x = 0; x < width; ++x) {
      const std::array<std::uint8_t, 4> p = pixel(x, y);
      // Palette pictures use the red channel only: at 4 bits, red 200 gives 200 * 16 / 256 = 12,
      // whose palette grey is 12 * 255 / 15 = 204.
      const auto index = static_cast<std::uint8_t>(colours ? p[0] * colours / 256 : 0);
      indices.push_back(index);
      if (bits < 8) {
        // The leftmost pixel takes the highest bits: at 1 bit, pixel 10 goes to byte 1 with a
        // shift of 5.
        row[static_cast<std::size_t>(x) * bits / 8] |= static_cast<std::uint8_t>(index << (8 - bits - (x * bits) % 8));
      } else if (bits == 8) {
        row[static_cast<std::size_t>(x)] = index;
      } else if (bits == 16) {
        // Five bits per channel with red on top, so pure red is 0x7C00, stored as 00 7C.
        const auto v = static_cast<std::uint16_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        row[2 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
        row[2 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>(v >> 8);
      } else {
        const std::size_t at = static_cast<std::size_t>(x) * (bits / 8);
        row[at] = p[2];
        row[at + 1] = p[1];
        row[at + 2] = p[0];
        if (bits == 32) row[at + 3] = 255;
      }
    }
    if (runLength) {
      RunLengthRow(data, indices, bits);
    } else {
      data.insert(data.end(), row.begin(), row.end());
    }
  }
  // The escape that ends a run-length bitmap, after the last row's own end.
  if (runLength) data.insert(data.end(), {0, 1});
  Bytes b{'B', 'M'};
  Little(b, offset + static_cast<std::uint32_t>(data.size()), 4);
  Little(b, 0, 4);
  Little(b, offset, 4);
  Little(b, 40, 4);
  Little(b, static_cast<std::uint32_t>(width), 4);
  Little(b, static_cast<std::uint32_t>(height), 4);
  Little(b, 1, 2);
  Little(b, static_cast<std::uint32_t>(bits), 2);
  Little(b, runLength ? (bits == 8 ? 1 : 2) : 0, 4);
  Little(b, static_cast<std::uint32_t>(data.size()), 4);
  Little(b, 2835, 4);
  Little(b, 2835, 4);
  Little(b, static_cast<std::uint32_t>(colours), 4);
  Little(b, 0, 4);
  for (int i = 0; i < colours; ++i) {
    const auto level = static_cast<std::uint8_t>(i * 255 / (colours - 1));
    b.insert(b.end(), {level, level, level, 0});
  }
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

namespace {

// Deflates `input` as raw blocks ending at a byte boundary with nothing carried over, so that the output
// may be repeated.
Bytes RawBlocks(z_stream& z, const Bytes& input, int flush) {
  // The stream state is carried from call to call; the flush mode decides whether the output
  // stands alone or ends the stream.
  Bytes out;
  std::array<std::uint8_t, 65536> buffer{};
  z.next_in = const_cast<std::uint8_t*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  do {
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    deflate(&z, flush);
    out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
  } while (z.avail_out == 0);
  return out;
}

}  // namespace

// Makes a PNG whose single zlib stream goes on after the last row with the given number of
// mebibytes of zeros. One mebibyte is compressed once and its output repeated, so even a large
// excess is cheap to build.
Bytes PngWithDataPastRows(int width, int height, bool interlaced, int extraMegabytes) {
  Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  BigEndian32(header, static_cast<std::uint32_t>(width));
  BigEndian32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 0, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
  Chunk(b, "IHDR", header);
  // The rows, each a filter byte (none) and mid grey; an interlaced picture's rows pass by pass.
  Bytes rows;
  for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
    const std::uint32_t columns = interlaced ? PNG_PASS_COLS(width, pass) : static_cast<std::uint32_t>(width);
    const std::uint32_t count = interlaced ? PNG_PASS_ROWS(height, pass) : static_cast<std::uint32_t>(height);
    // A pass without columns has no rows at all, not even filter bytes; a picture 4 pixels wide
    // has no second pass, which starts at column 4.
    if (columns == 0) continue;
    for (std::uint32_t y = 0; y < count; ++y) {
      rows.push_back(0);
      rows.insert(rows.end(), columns, 128);
    }
  }
  z_stream z{};
  // Negative window bits give raw deflate without header or checksum. Both are added by hand,
  // because zlib's own checksum would miss the repeated blocks.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  Bytes stream{0x78, 0xDA};
  const Bytes first = RawBlocks(z, rows, Z_FULL_FLUSH);
  stream.insert(stream.end(), first.begin(), first.end());
  const Bytes zeros(1 << 20, 0);
  // The full flush before this block cleared the history, so it refers to nothing ahead of itself
  // and decodes to the same zeros wherever it is repeated.
  const Bytes block = RawBlocks(z, zeros, Z_FULL_FLUSH);
  uLong check = adler32(adler32(0, nullptr, 0), rows.data(), static_cast<uInt>(rows.size()));
  const uLong zerosCheck = adler32(adler32(0, nullptr, 0), zeros.data(), static_cast<uInt>(zeros.size()));
  for (int i = 0; i < extraMegabytes; ++i) {
    stream.insert(stream.end(), block.begin(), block.end());
    // Combines the two checksums from the length of the added part, without reading the zeros
    // again. The order matters: what came before is the first argument.
    check = adler32_combine(check, zerosCheck, static_cast<z_off_t>(zeros.size()));
  }
  // An empty final block marks the end of the stream, which the flushed blocks leave open.
  const Bytes last = RawBlocks(z, {}, Z_FINISH);
  stream.insert(stream.end(), last.begin(), last.end());
  deflateEnd(&z);
  BigEndian32(stream, static_cast<std::uint32_t>(check));
  Chunk(b, "IDAT", stream);
  Chunk(b, "IEND", {});
  return b;
}

}  // namespace mirelo::fixtures
