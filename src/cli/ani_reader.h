#pragma once

// Reading an animation file back, for inspection. Every field is taken from bytes that were checked to
// be inside the file, whatever its header and block heads claim. The file does not record the
// orientation its pictures were encoded for; the blocks' lengths tell which one fits.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "anifile/ani_header.h"
#include "bmp/mono_bitmap.h"
#include "project/animation_project.h"

namespace mirelo::cli {

inline constexpr std::size_t kHeaderSize = sizeof(AniFileHeader);
// 80 + 255 blocks of the largest picture either way: nothing longer can be an animation file.
inline constexpr qint64 kMaxAniFileSize = 80 + 255 * (18 + 32 * 255);

enum class Orientation { Horizontal, Vertical };

QString OrientationName(Orientation o);  // "horizontal", "vertical"
std::optional<Orientation> ParseOrientation(const QString& name);
// The one the model code goes with: 0x0010 horizontal, every other code vertical.
Orientation ImpliedOrientation(std::uint16_t aniVer);
// The item texts of the model rows that use the code, empty for an unknown code.
QStringList ModelNames(std::uint16_t aniVer);
// The first model row with the code, -1 for an unknown code.
int ModelRowOf(std::uint16_t aniVer);

std::size_t DataSize(Orientation o, int width, int height);

struct AniBlock {
  std::size_t Offset = 0;  // of the block's first byte in the file
  PictureSettings Settings;
  PicSizeBytes Size;
  std::span<const std::uint8_t> Data;
};

// The blocks of one orientation laid end to end after the header.
struct AniLayout {
  Orientation Orient = Orientation::Vertical;
  bool Fits = false;
  std::vector<AniBlock> Blocks;  // those that lie whole inside the file
  std::size_t BreakOffset = 0;   // where it stops fitting, when it does not fit
  QString BreakReason;
};

AniLayout LayOut(std::span<const std::uint8_t> file, const AniFileHeader& header, Orientation o);

struct AniReading {
  bool HeaderOk = false;
  std::size_t BreakOffset = 0;  // when the header itself is not right
  QString Problem;              // when the header is not right, or no orientation fits
  AniFileHeader Header{};
  std::optional<Orientation> Forced;
  AniLayout Chosen;              // the implied (or forced) layout if it fits, else the other one if that fits
  bool OtherFitsToo = false;     // both orientations give blocks that add up to the file's size
  std::vector<AniLayout> Tried;  // in the order tried
  bool Fits() const { return HeaderOk && Chosen.Fits; }
};

AniReading ReadAni(std::span<const std::uint8_t> file, std::optional<Orientation> forced);

// A block's picture as the rows of a 1-bit bitmap, top row first, bit 0 dark. The horizontal data
// gives every bit of a row's first ceil(W / 8) bytes, the padding bits of the last one included; the
// rest of each row is zero. `paddingSet` tells whether the vertical data has a set bit below the
// picture's last row (which no bitmap can carry).
MonoImage DecodePicture(const AniBlock& block, Orientation o, bool* paddingSet = nullptr);

// A bitmap in the layout the window admits: 14 + 40 header bytes, a black entry 0 and a white entry 1,
// pixels from byte 62, bottom row first, rows padded to 4 bytes.
std::vector<std::uint8_t> StandardBmpBytes(const MonoImage& image);

}  // namespace mirelo::cli
