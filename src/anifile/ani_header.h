#pragma once

#include <array>
#include <cstdint>

namespace mirelo {

// The 80-byte head of an animation file, byte for byte as it lies on disk.
struct AniFileHeader {
  std::array<std::uint8_t, 4> Magic{};  // "ANI\0"
  std::uint8_t AniVerLo = 0;            // model code, little-endian
  std::uint8_t AniVerHi = 0;
  std::array<std::uint8_t, 32> AniName{};  // name bytes (GBK), zero-filled; byte 37 of the file is always 0
  std::array<std::uint8_t, 9> Company{};   // "ZEM LTD.\0"
  std::array<std::uint8_t, 17> Reserved1{};
  std::uint8_t PicCount = 0;  // blocks that follow, 1..20
  std::uint8_t Times = 0;     // passes, 1..255; 255 loops for ever
  std::array<std::uint8_t, 14> Reserved2{};

  std::uint16_t AniVer() const { return static_cast<std::uint16_t>(AniVerLo | (AniVerHi << 8)); }
  void SetAniVer(std::uint16_t v) {
    AniVerLo = static_cast<std::uint8_t>(v & 0xFF);
    AniVerHi = static_cast<std::uint8_t>(v >> 8);
  }
};
static_assert(sizeof(AniFileHeader) == 80, "the header is 80 bytes on disk");

}  // namespace mirelo
