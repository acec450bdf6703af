#pragma once

// The one animation being composed: 20 picture slots with their motion records, the live file header
// (loop count), the LCD size of the mock-up, the slot being edited and the preview player's state.

#include <array>
#include <cstdint>
#include <filesystem>

#include "project/ani_header.h"
#include "project/device_models.h"
#include "project/limits.h"

namespace mirelo {

// A signed position as the file stores it: a sign byte (0x00 or 0xFF) and a magnitude byte.
struct CoordBytes {
  std::uint8_t Sign = 0;
  std::uint8_t Magnitude = 0;
  friend bool operator==(const CoordBytes&, const CoordBytes&) = default;
};

CoordBytes EncodeCoord(int value);
int DecodeCoord(std::uint8_t sign, std::uint8_t magnitude);

// The 16-byte per-slot record, written into the animation file exactly as held here.
struct PictureSettings {
  std::uint8_t StartXSign = 0;
  std::uint8_t StartX = 0;
  std::uint8_t StartYSign = 0;
  std::uint8_t StartY = 0;
  std::uint8_t EndXSign = 0;
  std::uint8_t EndX = 0;
  std::uint8_t EndYSign = 0;
  std::uint8_t EndY = 0;
  std::uint8_t MoveX = 0;
  std::uint8_t MoveY = 0;
  std::uint8_t Reserved1 = 0;
  std::uint8_t MoveClear = 0;
  std::uint8_t DelayLo = kDefaultDelay;  // hold time in 10 ms units, little-endian; 0xFFFF holds for ever
  std::uint8_t DelayHi = 0;
  std::uint8_t DispClear = 0;
  std::uint8_t Reserved2 = 0;

  std::uint16_t Delay() const { return static_cast<std::uint16_t>(DelayLo | (DelayHi << 8)); }
  void SetDelay(std::uint16_t v) {
    DelayLo = static_cast<std::uint8_t>(v & 0xFF);
    DelayHi = static_cast<std::uint8_t>(v >> 8);
  }
  int StartXValue() const { return DecodeCoord(StartXSign, StartX); }
  int StartYValue() const { return DecodeCoord(StartYSign, StartY); }
  int EndXValue() const { return DecodeCoord(EndXSign, EndX); }
  int EndYValue() const { return DecodeCoord(EndYSign, EndY); }
  void SetStartX(int v);
  void SetStartY(int v);
  void SetEndX(int v);
  void SetEndY(int v);

  std::array<std::uint8_t, 16> Bytes() const;
  friend bool operator==(const PictureSettings&, const PictureSettings&) = default;
};
static_assert(sizeof(PictureSettings) == 16, "the record is 16 bytes on disk");

// Width byte, then height byte, recorded when the picture was loaded.
struct PicSizeBytes {
  std::uint8_t Width = 0;
  std::uint8_t Height = 0;
};

struct AnimationProject {
  AniFileHeader Header{};
  std::array<PictureSettings, kSlotCount> Settings{};
  std::array<PicSizeBytes, kSlotCount> PicSize{};
  std::uint8_t Playing = 0;
  std::uint8_t Restart = 0;
  std::int32_t PlayIndex = 0;
  std::uint8_t PlayedLoops = 0;
  std::int32_t LcdWidth = kMaxLcdWidth;
  std::int32_t LcdHeight = kMaxLcdHeight;
  std::int32_t CurrentPic = 0;
  // Paths of any length and any characters the platform allows; empty when nothing was loaded.
  std::array<std::filesystem::path, kSlotCount> PicFile{};

  AnimationProject();

  // A slot is used while its path names an existing regular file; tested afresh on every call.
  bool IsSlotUsed(int slot) const;
  // A slot whose picture has gone from where its path says: it keeps the path and its settings, and is
  // left out of what plays and what is built until the picture is found again.
  bool IsSlotMissing(int slot) const;
  void SetSlotPicture(int slot, const std::filesystem::path& path, std::uint8_t width, std::uint8_t height);
  void ResetProject();
};

}  // namespace mirelo
