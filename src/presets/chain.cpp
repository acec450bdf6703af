/*
 * Turns the pieces of a one-axis motion into slot settings, and sets such slots into a project's
 * parallel per-slot arrays. ChainSlots makes the settings, PlaceChain pairs them with one picture,
 * and PlaceSlots checks ChainRoom, shifts the slots behind and then writes. The rest maps presets
 * and sides to their names and back, and tests whether a group's slots still show one picture.
 */
#include "presets/chain.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace mirelo {

// Velocity counts per displacement and the hold repeats the last position: from 10, a piece of
// velocity 3, length 2 and hold 1 gives 10, 13, 16, 16.
std::vector<int> ChainPositions(const std::vector<ChainPiece>& pieces, int first) {
  std::vector<int> out{first};
  for (const ChainPiece& piece : pieces) {
    for (int i = 0; i < piece.Length; ++i) out.push_back(out.back() + piece.Velocity);
    for (int i = 0; i < piece.Hold; ++i) out.push_back(out.back());
  }
  return out;
}

std::vector<PictureSettings> ChainSlots(const std::vector<ChainPiece>& pieces, int first, int across, bool horizontal,
                                        const PictureSettings& base) {
  std::vector<PictureSettings> slots;
  int at = first;  // the position of the last frame drawn
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const ChainPiece& piece = pieces[k];
    // The first slot starts where the chain starts; every later one a displacement after the last frame.
    const int start = k == 0 ? at : at + piece.Velocity;
    // The first slot also draws tick 0, so it has one step more than a later slot of equal length.
    // From 0, pieces of velocity 2, length 3 and velocity 5, length 2 run 0 to 6, then 11 to 16.
    const int steps = k == 0 ? piece.Length : piece.Length - 1;
    const int end = start + steps * piece.Velocity;
    PictureSettings s = base;
    // A slot of one frame keeps its piece's step: it arrives at once all the same, and shows the speed.
    const int step = std::abs(piece.Velocity);
    if (horizontal) {
      s.SetStartX(start);
      s.SetEndX(end);
      s.SetStartY(across);
      s.SetEndY(across);
      s.MoveX = static_cast<std::uint8_t>(step);
      s.MoveY = 0;
    } else {
      s.SetStartY(start);
      s.SetEndY(end);
      s.SetStartX(across);
      s.SetEndX(across);
      s.MoveY = static_cast<std::uint8_t>(step);
      s.MoveX = 0;
    }
    s.MoveClear = 1;
    if (k != 0) s.DispClear = 0;
    const bool last = k + 1 == pieces.size();
    // A frame lasts its hold, and a hold of 0 one tick; a still piece is one frame held for its ticks.
    const int still = (piece.Velocity == 0 ? steps + 1 : 1) + piece.Hold;
    if (!last) {
      s.SetDelay(static_cast<std::uint16_t>(still == 1 ? 0 : still));
    } else if (still > 1 && base.Delay() != kEndlessDelay) {
      // The last frame's extra ticks come on top of the base hold, where 0 counts as one tick:
      // still 3 with a base of 5 gives 7. An endless hold stays endless.
      s.SetDelay(static_cast<std::uint16_t>(std::min<int>(still - 1 + std::max<int>(base.Delay(), 1), kMaxDelay)));
    }
    slots.push_back(s);
    at = end;
  }
  return slots;
}

namespace {
bool Holds(const AnimationProject& project, int slot) { return !project.PicFile[slot].empty(); }
}  // namespace

// Gaps between filled slots count as taken, because slots move without closing up. Were there 8
// slots, replacing one at 2 with the last filled slot at 4 would leave room for 4.
int ChainRoom(const AnimationProject& project, int first, int replaced) {
  if (first < 0 || first >= kSlotCount) return 0;
  replaced = std::clamp(replaced, 0, kSlotCount - first);
  int last = first + replaced - 1;
  for (int k = first + replaced; k < kSlotCount; ++k) {
    if (Holds(project, k)) last = k;
  }
  return kSlotCount - 1 - last + replaced;
}

bool PlaceChain(AnimationProject& project, int first, int replaced, const std::vector<PictureSettings>& slots,
                const std::filesystem::path& file, PicSizeBytes size) {
  std::vector<PlacedSlot> placed;
  for (const PictureSettings& s : slots) placed.push_back({file, size, s});
  return PlaceSlots(project, first, replaced, placed);
}

bool PlaceSlots(AnimationProject& project, int first, int replaced, const std::vector<PlacedSlot>& slots) {
  const int count = static_cast<int>(slots.size());
  // Checked before the first write, so a refusal leaves the project as it was. It also turns away
  // a `first` out of range, for which the room is 0.
  if (count == 0 || count > ChainRoom(project, first, replaced)) return false;
  replaced = std::clamp(replaced, 0, kSlotCount - first);
  const int shift = count - replaced;
  // A slot moves whole: a slot set aside stays set aside.
  const auto move = [&](int from, int to) {
    project.PicFile[to] = project.PicFile[from];
    project.PicSize[to] = project.PicSize[from];
    project.Settings[to] = project.Settings[from];
    project.SetAside[to] = project.SetAside[from];
  };
  if (shift > 0) {
    // Growing copies from the end down, and shrinking from the front up, so no slot is overwritten
    // before it has been copied.
    for (int k = kSlotCount - 1; k >= first + count; --k) move(k - shift, k);
  } else if (shift < 0) {
    for (int k = first + count; k < kSlotCount; ++k) {
      if (k - shift < kSlotCount) {
        move(k - shift, k);
      } else {
        // Nothing lies behind to move in here, so the slots freed at the end become empty.
        project.PicFile[k].clear();
        project.PicSize[k] = {};
        project.Settings[k] = {};
        project.SetAside[k] = false;
      }
    }
  }
  for (int k = 0; k < count; ++k) {
    project.PicFile[first + k] = slots[k].File;
    project.PicSize[first + k] = slots[k].Size;
    project.Settings[first + k] = slots[k].Settings;
    project.SetAside[first + k] = false;  // a chain set down is one to play
  }
  return true;
}

namespace {
// Indexed by the enum's value in both directions, so the order must follow MotionPreset.
constexpr const char* kPresetNames[kMotionPresetCount] = {"slideIn",   "slideOut", "easeIn", "easeOut",
                                                          "easeInOut", "bounce",   "shake"};
constexpr const char* kSideNames[4] = {"left", "right", "top", "bottom"};
}  // namespace

const char* PresetName(MotionPreset preset) { return kPresetNames[static_cast<int>(preset)]; }
const char* SideName(Side side) { return kSideNames[static_cast<int>(side)]; }

bool ParsePresetName(const char* name, MotionPreset& out) {
  for (int k = 0; k < kMotionPresetCount; ++k) {
    // The match is exact, case included; without one, `out` keeps its value.
    if (std::strcmp(name, kPresetNames[k]) == 0) {
      out = static_cast<MotionPreset>(k);
      return true;
    }
  }
  return false;
}

bool ParseSideName(const char* name, Side& out) {
  for (int k = 0; k < 4; ++k) {
    if (std::strcmp(name, kSideNames[k]) == 0) {
      out = static_cast<Side>(k);
      return true;
    }
  }
  return false;
}

bool GroupHolds(const AnimationProject& project, const SlotGroup& group) {
  if (group.Count < 1 || group.First < 0 || group.First + group.Count > kSlotCount) return false;
  const std::filesystem::path& file = project.PicFile[group.First];
  if (file.empty()) return false;
  for (int k = group.First + 1; k < group.First + group.Count; ++k) {
    // Paths compare as written: two spellings of one file count as different pictures.
    if (project.PicFile[k] != file) return false;
  }
  return true;
}

}  // namespace mirelo
