#pragma once

// Reading an animation file back. Every field is taken from bytes that were checked to lie inside the
// file, whatever its header and block heads claim. The file does not record the orientation its pictures
// were encoded for; the blocks' lengths tell which one fits. A file that does not fit is described by an
// AniBreak: what is wrong and the offset where it stops fitting; the words are the caller's.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "anifile/encoders.h"
#include "bmp/mono_bitmap.h"
#include "project/animation_project.h"

namespace mirelo {

// PicCount is one byte: 255 blocks of the largest picture either way is the longest animation file.
inline constexpr std::size_t kMaxPicCount = 255;
inline constexpr std::size_t kMaxAniFileSize =
    kAniHeaderSize + kMaxPicCount * (kBlockHeadSize + std::max(VerticalDataSize(kMaxPictureSide, kMaxPictureSide),
                                                               HorizontalDataSize(kMaxPictureSide, kMaxPictureSide)));

enum class AniFault {
  None,
  TruncatedHeader,  // shorter than the 80-byte header
  NotAnimation,     // the file does not begin with "ANI" and a zero byte
  BlockHeadCut,     // a block's 18-byte head runs past the end of the file
  BlockDataCut,     // a block's picture data runs past the end of the file
  TrailingBytes,    // bytes follow the last block
};

struct AniBreak {
  AniFault Fault = AniFault::None;
  std::size_t Offset = 0;     // where the file stops fitting
  int Block = 0;              // 1-based, for the block faults
  int BlockCount = 0;         // PicCount
  std::size_t Needed = 0;     // bytes the header or the block needs (80, 18, or its data)
  std::size_t Remaining = 0;  // bytes the file has from there (after the head for data); the excess for trailing bytes
  PicSizeBytes Size;          // of the block whose data is cut
};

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
  AniBreak Break;                // when it does not fit
};

AniLayout LayOut(std::span<const std::uint8_t> file, const AniFileHeader& header, Orientation o);

struct AniReading {
  bool HeaderOk = false;
  AniBreak HeaderBreak;  // when the header itself is not right
  AniFileHeader Header{};
  std::optional<Orientation> Forced;
  AniLayout Chosen;              // the implied (or forced) layout if it fits, else the other one if that fits
  bool OtherFitsToo = false;     // both orientations give blocks that add up to the file's size
  std::vector<AniLayout> Tried;  // in the order tried
  bool Fits() const { return HeaderOk && Chosen.Fits; }
  // Where the file breaks: the header's break, or that of the first layout tried.
  std::size_t BreakOffset() const;
};

AniReading ReadAni(std::span<const std::uint8_t> file, std::optional<Orientation> forced);

// A block's picture as the rows of a 1-bit bitmap, top row first, bit 0 dark. The horizontal data
// gives every bit of a row's first ceil(W / 8) bytes, the padding bits of the last one included; the
// rest of each row is zero. `paddingSet` tells whether the vertical data has a set bit below the
// picture's last row (which no bitmap can carry).
MonoImage DecodePicture(const AniBlock& block, Orientation o, bool* paddingSet = nullptr);

}  // namespace mirelo
