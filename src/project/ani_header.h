#pragma once

// The 80-byte head of an animation file and the constants of its fields. The project keeps a live copy of
// it (its loop count); the builder fills it and the reader takes it back from a file.

#include <array>
#include <cstddef>
#include <cstdint>

namespace mirelo {

inline constexpr std::array<std::uint8_t, 4> kAniMagic{'A', 'N', 'I', 0};
inline constexpr std::array<std::uint8_t, 9> kAniCompany{'Z', 'E', 'M', ' ', 'L', 'T', 'D', '.', 0};

// Byte for byte as it lies on disk.
struct AniFileHeader {
  std::array<std::uint8_t, 4> Magic{};  // kAniMagic
  std::uint8_t AniVerLo = 0;            // `AniVer`, the model code, little-endian
  std::uint8_t AniVerHi = 0;
  std::array<std::uint8_t, 32> AniName{};  // name bytes (GBK), zero-filled; byte 37 of the file is always 0
  std::array<std::uint8_t, 9> Company{};   // kAniCompany
  std::array<std::uint8_t, 17> Reserved1{};
  std::uint8_t PicCount = 0;  // blocks that follow, 1..20
  std::uint8_t Times = 0;     // `Times`, the loop count: passes, 1..255; 255 loops for ever
  std::array<std::uint8_t, 14> Reserved2{};

  std::uint16_t AniVer() const { return static_cast<std::uint16_t>(AniVerLo | (AniVerHi << 8)); }
  void SetAniVer(std::uint16_t v) {
    AniVerLo = static_cast<std::uint8_t>(v & 0xFF);
    AniVerHi = static_cast<std::uint8_t>(v >> 8);
  }
  friend bool operator==(const AniFileHeader&, const AniFileHeader&) = default;
};

inline constexpr std::size_t kAniHeaderSize = 80;
// Where each field lies in the file.
inline constexpr std::size_t kAniVerOffset = 4;
inline constexpr std::size_t kAniNameOffset = 6;
inline constexpr std::size_t kCompanyOffset = 38;
inline constexpr std::size_t kReserved1Offset = 47;
inline constexpr std::size_t kPicCountOffset = 64;
inline constexpr std::size_t kTimesOffset = 65;
inline constexpr std::size_t kReserved2Offset = 66;
// The name field keeps at most 31 bytes: byte 37 of the file is always 0.
inline constexpr std::size_t kMaxAniNameBytes = 31;

static_assert(sizeof(AniFileHeader) == kAniHeaderSize, "the header is 80 bytes on disk");
static_assert(offsetof(AniFileHeader, AniVerLo) == kAniVerOffset);
static_assert(offsetof(AniFileHeader, AniName) == kAniNameOffset);
static_assert(offsetof(AniFileHeader, Company) == kCompanyOffset);
static_assert(offsetof(AniFileHeader, Reserved1) == kReserved1Offset);
static_assert(offsetof(AniFileHeader, PicCount) == kPicCountOffset);
static_assert(offsetof(AniFileHeader, Times) == kTimesOffset);
static_assert(offsetof(AniFileHeader, Reserved2) == kReserved2Offset);

}  // namespace mirelo
