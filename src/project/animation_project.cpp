/*
 * Keeps the per-slot arrays of a project in step while slots are filled, reordered, inserted and
 * removed, and packs signed positions into sign and magnitude bytes. Insertion and removal both go
 * through MoveSlot, with the last slot as the place where an empty entry comes from or a removed
 * one ends up. Whether a slot is used or missing is asked of the file system each time, so the
 * answer can change without the project changing.
 */
#include "project/animation_project.h"

#include <algorithm>
#include <system_error>

namespace mirelo {

CoordBytes EncodeCoord(int value) {
  if (value < 0) return {0xFF, static_cast<std::uint8_t>(-value)};
  return {0x00, static_cast<std::uint8_t>(value)};
}

// Only 0xFF means negative; with any other sign byte the magnitude is taken as positive. The pair
// is not two's complement: -5 is stored as 0xFF, 5.
int DecodeCoord(std::uint8_t sign, std::uint8_t magnitude) { return sign == 0xFF ? -int{magnitude} : int{magnitude}; }

namespace {
void Store(int value, std::uint8_t& sign, std::uint8_t& magnitude) {
  const CoordBytes c = EncodeCoord(value);
  sign = c.Sign;
  magnitude = c.Magnitude;
}
}  // namespace

void PictureSettings::SetStartX(int v) { Store(v, StartXSign, StartX); }
void PictureSettings::SetStartY(int v) { Store(v, StartYSign, StartY); }
void PictureSettings::SetEndX(int v) { Store(v, EndXSign, EndX); }
void PictureSettings::SetEndY(int v) { Store(v, EndYSign, EndY); }

std::array<std::uint8_t, 16> PictureSettings::Bytes() const {
  return {StartXSign, StartX, StartYSign, StartY,    EndXSign, EndX,    EndYSign,  EndY,
          MoveX,      MoveY,  Reserved1,  MoveClear, DelayLo,  DelayHi, DispClear, Reserved2};
}

AnimationProject::AnimationProject() { Header.Times = kEndlessTimes; }

bool AnimationProject::IsSlotUsed(int slot) const {
  if (slot < 0 || slot >= kSlotCount || PicFile[slot].empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(PicFile[slot], ec);
}

bool AnimationProject::IsSlotMissing(int slot) const {
  if (slot < 0 || slot >= kSlotCount || PicFile[slot].empty()) return false;
  std::error_code ec;
  // A failed query leaves `ec` set and counts as not missing, so such a slot is neither used nor
  // missing; so is one whose path names a directory.
  return !std::filesystem::exists(PicFile[slot], ec) && !ec;
}

void AnimationProject::SetSlotPicture(int slot, const std::filesystem::path& path, std::uint8_t width,
                                      std::uint8_t height) {
  if (slot < 0 || slot >= kSlotCount) return;
  PicFile[slot] = path;
  PicSize[slot] = {width, height};
}

void AnimationProject::ResetProject() {
  Settings.fill(PictureSettings{});
  CurrentPic = 0;
  Header.Times = kEndlessTimes;
  for (auto& p : PicFile) p.clear();
  SetAside.fill(false);
}

namespace {
bool IsSlotIndex(int slot) { return slot >= 0 && slot < kSlotCount; }
}  // namespace

void AnimationProject::MoveSlot(int from, int to) {
  if (!IsSlotIndex(from) || !IsSlotIndex(to) || from == to) return;
  // All per-slot arrays must make the same move, or a picture would end up with another slot's
  // settings.
  MoveSlotEntry(Settings, from, to);
  MoveSlotEntry(PicSize, from, to);
  MoveSlotEntry(PicFile, from, to);
  MoveSlotEntry(SetAside, from, to);
  CurrentPic = SlotAfterMove(CurrentPic, from, to);
}

bool AnimationProject::CanInsertSlot() const { return PicFile[kSlotCount - 1].empty(); }

bool AnimationProject::InsertEmptySlot(int at) {
  if (!IsSlotIndex(at) || !CanInsertSlot()) return false;
  Settings[kSlotCount - 1] = PictureSettings{};
  PicSize[kSlotCount - 1] = PicSizeBytes{};
  SetAside[kSlotCount - 1] = false;
  MoveSlot(kSlotCount - 1, at);
  // The new slot is the one to fill next.
  CurrentPic = at;
  return true;
}

void AnimationProject::RemoveSlot(int at) {
  if (!IsSlotIndex(at)) return;
  // Saved first, because MoveSlot would carry the current slot along to the end. When `at` is
  // already the last slot the move does nothing, and the clearing below still empties it.
  const int current = CurrentPic;
  MoveSlot(at, kSlotCount - 1);
  Settings[kSlotCount - 1] = PictureSettings{};
  PicSize[kSlotCount - 1] = PicSizeBytes{};
  PicFile[kSlotCount - 1].clear();
  SetAside[kSlotCount - 1] = false;
  // The place of the slot removed stays current, now holding the one that followed it.
  CurrentPic = current == at ? at : current > at ? current - 1 : current;
}

}  // namespace mirelo
