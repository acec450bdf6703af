#pragma once

// The one animation being composed: 20 picture slots with their motion records, the live file header
// (loop count), the LCD size of the mock-up and the slot being edited. Whoever plays it keeps the
// player's run beside it.

#include <algorithm>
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
  friend bool operator==(const PicSizeBytes&, const PicSizeBytes&) = default;
};

// Moves entry `from` of a per-slot array to `to`, the entries between shifting by one towards `from`: the
// one rule of slot order, for the project's own arrays and any kept beside them.
template <class SlotArray>
void MoveSlotEntry(SlotArray& entries, int from, int to) {
  if (from < 0 || to < 0 || from >= kSlotCount || to >= kSlotCount || from == to) return;
  const auto begin = entries.begin();
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
}

// Where slot `slot` is after slot `from` moved to `to` (MoveSlotEntry): `to` for the slot moved, one
// place towards `from` for those between.
inline int SlotAfterMove(int slot, int from, int to) {
  if (slot == from) return to;
  if (from < to && slot > from && slot <= to) return slot - 1;
  if (to < from && slot >= to && slot < from) return slot + 1;
  return slot;
}

struct AnimationProject {
  AniFileHeader Header{};
  std::array<PictureSettings, kSlotCount> Settings{};
  std::array<PicSizeBytes, kSlotCount> PicSize{};
  std::int32_t LcdWidth = kMaxLcdWidth;
  std::int32_t LcdHeight = kMaxLcdHeight;
  std::int32_t CurrentPic = 0;
  // Paths of any length and any characters the platform allows; empty when nothing was loaded.
  std::array<std::filesystem::path, kSlotCount> PicFile{};
  // Slots set aside: they keep their picture and settings but are not played or built.
  std::array<bool, kSlotCount> SetAside{};

  AnimationProject();

  // A slot is used while its path names an existing regular file; tested afresh on every call.
  bool IsSlotUsed(int slot) const;
  // A slot whose picture has gone from where its path says: it keeps the path and its settings, and is
  // left out of what plays and what is built until the picture is found again.
  bool IsSlotMissing(int slot) const;
  // The one rule of what reaches the device: a used slot not set aside. The file's blocks, the preview,
  // the recorder and the timeline's totals all go by it.
  bool IsSlotPlayed(int slot) const { return IsSlotUsed(slot) && !SetAside[static_cast<std::size_t>(slot)]; }
  void SetSlotPicture(int slot, const std::filesystem::path& path, std::uint8_t width, std::uint8_t height);
  void ResetProject();

  // Reordering. A slot carries its picture, size, settings and set-aside mark wherever it goes; the current
  // slot follows the slot it was on (or stays on the place of a slot removed).
  // Takes slot `from` out and puts it in at `to`, the slots between shifting by one towards `from`.
  void MoveSlot(int from, int to);
  // Whether an empty slot can go in: the last slot holds nothing (no picture, no missing one), since it
  // would be pushed out.
  bool CanInsertSlot() const;
  // An empty slot with the default settings at `at`, the slots from there on moving one down, the new
  // slot current; false, and nothing changed, when CanInsertSlot is false.
  bool InsertEmptySlot(int at);
  // Slot `at` taken out, the following ones moving up; the last slot becomes empty.
  void RemoveSlot(int at);

  // The whole document part: a field added here is compared without further ado.
  friend bool operator==(const AnimationProject&, const AnimationProject&) = default;
};

}  // namespace mirelo
