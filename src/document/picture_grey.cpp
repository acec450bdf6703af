/*
 * Turns pixels into grey levels through lookup tables, lays transparency over white, shrinks by
 * block means and finds a black and white threshold. GreyLevels feeds an image's rows, converted
 * where needed, to a BoxReducer, which sums them until a block is full and hands over the picture
 * in Take. GreyRow converts one row of raw channels with the same arithmetic, and OtsuThreshold
 * works on finished levels.
 */
#include "document/picture_grey.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mirelo {

namespace {

// The channel weights of the luminance in 16-bit fixed point; they add up to 65536, so a grey's luminance
// is exactly its own linear value.
constexpr std::uint32_t kRedWeight = 13933;    // 0.2126
constexpr std::uint32_t kGreenWeight = 46871;  // 0.7152
constexpr std::uint32_t kBlueWeight = 4732;    // 0.0722

// Both directions of the sRGB curve, computed once so that a pixel costs lookups instead of pow
// calls. Level has an entry for every 16-bit linear value, so Lum can index it directly with its
// weighted sum.
struct SrgbTables {
  std::array<std::uint16_t, 256> Linear{};  // a level's linear light, 0 .. 65535
  std::array<std::uint8_t, 65536> Level{};  // linear light back to the nearest level

  SrgbTables() {
    for (int v = 0; v < 256; ++v) {
      const double c = v / 255.0;
      const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      Linear[v] = static_cast<std::uint16_t>(std::lround(linear * 65535.0));
    }
    for (int i = 0; i < 65536; ++i) {
      const double l = i / 65535.0;
      const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
      Level[i] = static_cast<std::uint8_t>(std::clamp(std::lround(c * 255.0), 0L, 255L));
    }
  }
};

// Built on the first call; C++ makes concurrent first callers wait for the one construction.
const SrgbTables& Tables() {
  static const SrgbTables tables;
  return tables;
}

inline std::uint8_t Lum(const SrgbTables& t, int r, int g, int b) {
  // The sum just fits 32 bits: white gives 65536 * 65535 + 32768 = 4294934528, which shifts down
  // to 65535, the table's last index. Larger weights would wrap around.
  const std::uint32_t y =
      (kRedWeight * t.Linear[r] + kGreenWeight * t.Linear[g] + kBlueWeight * t.Linear[b] + 32768) >> 16;
  return t.Level[y];
}

// Blends the sRGB levels themselves, not linear light; the 127 rounds to nearest. Black at alpha
// 128 gives (0 + 255 * 127 + 127) / 255 = 127, and alpha 0 gives 255 whatever the level.
inline std::uint8_t OverWhite(int level, int alpha) {
  return static_cast<std::uint8_t>((level * alpha + 255 * (255 - alpha) + 127) / 255);
}

void QRgbRow(const SrgbTables& t, const QRgb* row, int width, std::uint8_t* grey) {
  for (int x = 0; x < width; ++x) {
    const QRgb p = row[x];
    const int a = qAlpha(p);
    const std::uint8_t lum = Lum(t, qRed(p), qGreen(p), qBlue(p));
    grey[x] = a == 255 ? lum : OverWhite(lum, a);
  }
}

}  // namespace

std::uint8_t Luminance(int red, int green, int blue) { return Lum(Tables(), red, green, blue); }

std::uint8_t LuminanceOverWhite(int red, int green, int blue, int alpha) {
  return OverWhite(Luminance(red, green, blue), alpha);
}

void GreyRow(const std::uint8_t* p, int channels, int width, std::uint8_t* grey) {
  const SrgbTables& t = Tables();
  switch (channels) {
    case 1:
      // Grey input is already on the sRGB curve, so it needs no table.
      std::copy(p, p + width, grey);
      break;
    case 2:
      for (int x = 0; x < width; ++x) grey[x] = OverWhite(p[2 * x], p[2 * x + 1]);
      break;
    case 3:
      for (int x = 0; x < width; ++x, p += 3) grey[x] = Lum(t, p[0], p[1], p[2]);
      break;
    default:
      for (int x = 0; x < width; ++x, p += 4)
        grey[x] = p[3] == 255 ? Lum(t, p[0], p[1], p[2]) : OverWhite(Lum(t, p[0], p[1], p[2]), p[3]);
      break;
  }
}

GreyImage GreyLevels(const QImage& image, int factor) {
  const int width = image.width();
  const int height = image.height();
  BoxReducer reducer(width, height, factor);
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(std::max(0, width)));
  const SrgbTables& t = Tables();
  switch (image.format()) {
    case QImage::Format_Grayscale8:
      for (int y = 0; y < height; ++y) reducer.AddRow(image.constScanLine(y));
      break;
    case QImage::Format_Indexed8: {
      std::array<std::uint8_t, 256> levels{};
      // Indices beyond the end of the colour table come out white.
      levels.fill(255);
      const QList<QRgb> colours = image.colorTable();
      for (qsizetype i = 0; i < std::min<qsizetype>(colours.size(), 256); ++i) {
        const QRgb c = colours[i];
        levels[static_cast<std::size_t>(i)] = OverWhite(Lum(t, qRed(c), qGreen(c), qBlue(c)), qAlpha(c));
      }
      for (int y = 0; y < height; ++y) {
        const uchar* in = image.constScanLine(y);
        for (int x = 0; x < width; ++x) grey[static_cast<std::size_t>(x)] = levels[in[x]];
        reducer.AddRow(grey.data());
      }
      break;
    }
    // RGB32 keeps its alpha byte at 0xFF, so QRgbRow leaves those pixels unblended.
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
      for (int y = 0; y < height; ++y) {
        QRgbRow(t, reinterpret_cast<const QRgb*>(image.constScanLine(y)), width, grey.data());
        reducer.AddRow(grey.data());
      }
      break;
    default: {
      // At a width of 5000, a converted strip takes 64 * 5000 * 4 = 1280000 bytes. ARGB32 also
      // undoes premultiplied alpha, which OverWhite would otherwise apply twice.
      constexpr int kStrip = 64;
      for (int top = 0; top < height; top += kStrip) {
        const int rows = std::min(kStrip, height - top);
        const QImage strip = image.copy(0, top, width, rows).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rows; ++y) {
          QRgbRow(t, reinterpret_cast<const QRgb*>(strip.constScanLine(y)), width, grey.data());
          reducer.AddRow(grey.data());
        }
      }
      break;
    }
  }
  return reducer.Take();
}

int OtsuThreshold(const GreyImage& image) {
  std::array<double, 256> histogram{};
  for (const std::uint8_t v : image.Levels) histogram[v] += 1;
  double total = 0, sumAll = 0;
  for (int i = 0; i < 256; ++i) {
    total += histogram[i];
    sumAll += i * histogram[i];
  }
  double below = 0, sumBelow = 0, best = -1;
  int first = -1, last = -1;
  // Split t puts the levels 0 .. t in the dark class.
  for (int t = 0; t < 255; ++t) {
    below += histogram[t];
    sumBelow += t * histogram[t];
    const double above = total - below;
    // A class without pixels has no mean, so these two checks also prevent a division by zero.
    if (below == 0) continue;
    if (above == 0) break;
    const double gap = sumBelow / below - (sumAll - sumBelow) / above;
    const double between = below * above * gap * gap;
    if (between > best) {
      best = between;
      first = last = t;
    } else if (between == best) {
      // Empty levels leave the sums unchanged, so ties compare exactly equal. With only levels 50
      // and 200, the splits 50 to 199 tie and the result is (50 + 199) / 2 + 1 = 125.
      last = t;
    }
  }
  // No split had pixels on both sides; a picture without pixels ends here too.
  if (first < 0) return 128;
  return (first + last) / 2 + 1;
}

BoxReducer::BoxReducer(int width, int height, int factor)
    : width_(width), height_(height), factor_(std::max(1, factor)) {
  out_.Width = OutputSide(width_, factor_);
  out_.Height = OutputSide(height_, factor_);
  out_.Levels.reserve(static_cast<std::size_t>(out_.Width) * out_.Height);
  sums_.assign(static_cast<std::size_t>(out_.Width), 0);
}

void BoxReducer::AddRow(const std::uint8_t* grey) {
  // Rows beyond the declared height are ignored, which keeps Levels at its planned size.
  if (rowsAdded_ >= height_) return;
  if (factor_ == 1) {
    out_.Levels.insert(out_.Levels.end(), grey, grey + width_);
  } else {
    // x runs on from block to block: width 10 and factor 4 sum columns 0 to 3, 4 to 7, then 8 and
    // 9.
    for (int j = 0, x = 0; j < out_.Width; ++j) {
      std::uint32_t sum = 0;
      for (const int end = std::min(width_, x + factor_); x < end; ++x) sum += grey[x];
      sums_[static_cast<std::size_t>(j)] += sum;
    }
    ++rowsInBlock_;
  }
  ++rowsAdded_;
  // The last row closes a block that is not full. At factor 1 rowsInBlock_ stays 0, so Flush is
  // never reached.
  if (rowsInBlock_ == factor_ || (rowsAdded_ == height_ && rowsInBlock_ > 0)) Flush();
}

void BoxReducer::Flush() {
  for (int j = 0; j < out_.Width; ++j) {
    // Divides by the pixels really summed: in that example the last block has min(4, 10 - 8) = 2
    // columns, so four rows make a count of 8. Adding half the count rounds to nearest.
    const std::uint32_t columns = static_cast<std::uint32_t>(std::min(factor_, width_ - j * factor_));
    const std::uint32_t count = columns * static_cast<std::uint32_t>(rowsInBlock_);
    out_.Levels.push_back(static_cast<std::uint8_t>((sums_[static_cast<std::size_t>(j)] + count / 2) / count));
  }
  std::fill(sums_.begin(), sums_.end(), 0);
  rowsInBlock_ = 0;
}

GreyImage BoxReducer::Take() {
  // Rows that never arrived are filled with white. The levels are moved out, so a reducer serves
  // for one picture.
  out_.Levels.resize(static_cast<std::size_t>(out_.Width) * out_.Height, 255);
  return std::move(out_);
}

}  // namespace mirelo
