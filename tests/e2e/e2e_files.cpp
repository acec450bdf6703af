// Writes the three pictures that the end-to-end run loads, and the animation file that the run must
// save, built here bit by bit from the pictures' definitions and the choices the driver makes in the
// window. It uses nothing of the program, so the program cannot agree with itself by mistake.
//
//   e2e_files FOLDER   writes FOLDER/pic1.bmp, pic2.bmp, pic3.bmp and FOLDER/expected.ani

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Dark = std::function<bool(int x, int y)>;  // true: a dark pixel, bit 0 in the bitmap

struct Picture {
  const char* file;
  int width;
  int height;
  Dark dark;
};

// Widths of 16, 13 and 40: the 13 makes the horizontal encoding carry inverted padding bits.
const Picture kPictures[] = {
    {"pic1.bmp", 16, 8, [](int x, int y) { return (x / 2 + y / 2) % 2 == 0; }},
    {"pic2.bmp", 13, 12, [](int x, int y) { return (x + 2 * y) % 5 == 0; }},
    {"pic3.bmp", 40, 20, [](int x, int y) { return x == 0 || y == 0 || x == 39 || y == 19 || x == 2 * y; }},
};

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A 1-bit bitmap as paint programs write it: rows bottom-up, padded with zero bits to 4 bytes, palette
// black then white.
Bytes Bmp(const Picture& p) {
  const int stride = (p.width + 31) / 32 * 4;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, 62 + stride * p.height);
  Put32(b, 0);
  Put32(b, 62);
  Put32(b, 40);
  Put32(b, p.width);
  Put32(b, p.height);
  Put16(b, 1);
  Put16(b, 1);
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  Put32(b, 0x000000);
  Put32(b, 0xFFFFFF);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int byte = 0; byte < stride; ++byte) {
      int v = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = byte * 8 + bit;
        const bool one = x < p.width && !p.dark(x, y);
        v = (v << 1) | (one ? 1 : 0);
      }
      b.push_back(static_cast<std::uint8_t>(v));
    }
  }
  return b;
}

// The 16-byte record of a slot as the driver leaves it.
struct Motion {
  int startX = 0, startY = 0, endX = 0, endY = 0, moveX = 0, moveY = 0, delay = 20;
  bool dispClear = false;
};

void PutCoord(Bytes& b, int v) {
  b.push_back(v < 0 ? 0xFF : 0x00);
  b.push_back(static_cast<std::uint8_t>(v < 0 ? -v : v));
}

// Horizontal encoding: rows from the top, ceil(W / 8) bytes each, a dark pixel as a 1 in the leftmost-
// first bit order, and the zero padding bits of the row's last byte inverted to 1.
void PutBlock(Bytes& out, const Picture& p, const Motion& m) {
  PutCoord(out, m.startX);
  PutCoord(out, m.startY);
  PutCoord(out, m.endX);
  PutCoord(out, m.endY);
  out.push_back(m.moveX);
  out.push_back(m.moveY);
  out.push_back(0);
  out.push_back(0);  // no clearing between steps
  Put16(out, m.delay);
  out.push_back(m.dispClear ? 1 : 0);
  out.push_back(0);
  out.push_back(p.width);
  out.push_back(p.height);
  for (int y = 0; y < p.height; ++y) {
    for (int x0 = 0; x0 < p.width; x0 += 8) {
      int v = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = x0 + bit;
        v = (v << 1) | ((x >= p.width || p.dark(x, y)) ? 1 : 0);
      }
      out.push_back(static_cast<std::uint8_t>(v));
    }
  }
}

bool Write(const std::string& path, const Bytes& b) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  for (const Picture& p : kPictures) {
    if (!Write(folder + "/" + p.file, Bmp(p))) return 1;
  }

  // What the driver does in the window: the second picture starts at x -20 and moves to x 10, 5 pixels
  // a step along X and 2 along Y, held 0.25 s, on a cleared LCD; three passes; model "K90(1690)"
  // (code 0x0020, vertical by default) switched to the horizontal orientation; saved as "boot logo.ani".
  Motion second;
  second.startX = -20;
  second.endX = 10;
  second.moveX = 5;
  second.moveY = 2;
  second.delay = 25;
  second.dispClear = true;

  Bytes ani(80, 0);
  const std::string name = "boot logo";
  ani[0] = 'A';
  ani[1] = 'N';
  ani[2] = 'I';
  ani[4] = 0x20;
  for (std::size_t i = 0; i < name.size(); ++i) ani[6 + i] = static_cast<std::uint8_t>(name[i]);
  const std::string company = "ZEM LTD.";
  for (std::size_t i = 0; i < company.size(); ++i) ani[38 + i] = static_cast<std::uint8_t>(company[i]);
  ani[64] = 3;
  ani[65] = 3;
  PutBlock(ani, kPictures[0], Motion{});
  PutBlock(ani, kPictures[1], second);
  PutBlock(ani, kPictures[2], Motion{});
  return Write(folder + "/expected.ani", ani) ? 0 : 1;
}
