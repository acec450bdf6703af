// 1-bit BMPs written at test time by real tools, white-first palettes and OS/2 headers among them, read and
// encoded as netpbm's own reader shows them: the picture the user saw in any viewer is what is displayed
// and saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "anifile/ani_file.h"
#include "anifile/encoders.h"
#include "bmp/mono_bitmap.h"
#include "support/ani_bytes.h"
#include "support/files.h"
#include "support/pbm.h"

namespace mirelo {
namespace {

using namespace testing_support;

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

bool HaveTools() {
#ifdef _WIN32
  return false;
#else
  return Shell("command -v convert >/dev/null && command -v ppmtobmp >/dev/null && command -v bmptopnm >/dev/null");
#endif
}

// A 37 x 21 picture whose rows and columns all differ, with a 1-pixel frame, as a plain PBM.
std::string PicturePbm() {
  std::string pbm = "P1\n37 21\n";
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 37; ++x) {
      const bool black = x == 0 || y == 0 || x == 36 || y == 20 || (x * 3 + y * 5) % 7 == 0;
      pbm += black ? "1 " : "0 ";
    }
    pbm += '\n';
  }
  return pbm;
}

enum class Header { Windows, Os2 };

struct ToolCase {
  const char* name;
  const char* command;  // writes x.bmp from p.pbm (and base.bmp, a black-first 1-bit BMP of it)
  Header header;
  bool whiteFirst;
};
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class ToolWrittenTest : public testing::TestWithParam<ToolCase> {};

TEST_P(ToolWrittenTest, readAndEncode_toolWrittenBmp_showAndSaveWhatBmptopnmShows) {
  if (!HaveTools()) GTEST_SKIP() << "ImageMagick's convert and netpbm are needed";
  const ToolCase& c = GetParam();
  const TempDir dir;
  WriteAll(dir / "p.pbm", Text(PicturePbm()));
  const std::string in = "cd '" + dir.path().string() + "' && ";
  ASSERT_TRUE(Shell(in + "convert p.pbm -type bilevel BMP3:base.bmp && " + c.command)) << c.command;
  ASSERT_TRUE(Shell(in + "bmptopnm x.bmp > x.pbm 2>/dev/null"));
  const Pbm seen = ReadPbm(dir / "x.pbm");

  // The tool wrote what this case is about.
  const Bytes bmp = ReadAll(dir / "x.bmp");
  ASSERT_GE(bmp.size(), 32u);
  const std::size_t palette = c.header == Header::Os2 ? 26 : 54;
  ASSERT_EQ(bmp[14], c.header == Header::Os2 ? 12 : 40);
  ASSERT_EQ(bmp[palette] == 0xFF, c.whiteFirst) << "palette entry 0 of " << c.name;

  const fs::path path = dir / "x.bmp";
  const BitmapCheckResult check = CheckMonoBitmap(path);
  ASSERT_EQ(check.Check, BitmapCheck::Accepted);
  ASSERT_EQ(check.Width, seen.Width);
  ASSERT_EQ(check.Height, seen.Height);

  MonoImage image;
  ASSERT_EQ(ReadMonoPixels(path, check.Width, check.Height, image), PixelRead::Ok);
  for (int y = 0; y < seen.Height; ++y) {
    for (int x = 0; x < seen.Width; ++x) ASSERT_EQ(image.IsDark(x, y), seen.Black(x, y)) << x << "," << y;
  }

  const PictureSettings settings;
  std::vector<std::uint8_t> vertical;
  WriteVerticalPic(settings, {check.Width, check.Height}, image, vertical);
  EXPECT_EQ(vertical,
            ReferenceVertical(settings, seen.Width, seen.Height, [&](int x, int y) { return seen.Black(x, y); }));
  // Horizontal rows carry the bitmap's row padding too; the pixels are what must match.
  std::vector<std::uint8_t> horizontal;
  WriteHorizontalPic(settings, {check.Width, check.Height}, image, horizontal);
  const int rowBytes = (seen.Width + 7) / 8;
  ASSERT_EQ(horizontal.size(), kBlockHeadSize + static_cast<std::size_t>(rowBytes) * seen.Height);
  for (int y = 0; y < seen.Height; ++y) {
    for (int x = 0; x < seen.Width; ++x) {
      const std::uint8_t byte = horizontal[kBlockHeadSize + static_cast<std::size_t>(y) * rowBytes + x / 8];
      ASSERT_EQ((byte & (0x80 >> (x % 8))) != 0, seen.Black(x, y)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolWrittenTest,
    testing::Values(ToolCase{"imageMagickNegatedWhiteFirst", "convert base.bmp -negate BMP3:x.bmp", Header::Windows,
                             true},
                    ToolCase{"imageMagickBmp2Os2", "convert p.pbm -type bilevel BMP2:x.bmp", Header::Os2, false},
                    ToolCase{"imageMagickBmp2Os2WhiteFirst", "convert base.bmp -negate BMP2:x.bmp", Header::Os2, true},
                    ToolCase{"netpbmOs2", "ppmtobmp -os2 p.pbm > x.bmp 2>/dev/null", Header::Os2, false},
                    ToolCase{"netpbmWindows", "ppmtobmp -windows p.pbm > x.bmp 2>/dev/null", Header::Windows, false}),
    [](const testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo
