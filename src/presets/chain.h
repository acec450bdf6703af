#pragma once

// A chain: consecutive slots of one picture whose moves join into one motion. The player draws a slot's
// first frame one 10 ms tick after the last frame of the slot before it (a hold of 0 lasts one tick), so a
// chain whose every slot but the last holds 0 plays one frame per tick from its first frame to its last.

#include <cstdint>
#include <vector>

#include "project/animation_project.h"

namespace mirelo {

// Where the picture is at each tick of a chain, its first frame at tick 0; one axis, in pixels.
struct ChainPiece {
  int Velocity = 0;  // pixels per tick, -kMaxStep .. kMaxStep
  int Length = 1;    // ticks it covers: its displacements from the position before it
  int Hold = 0;      // ticks more its last frame stays, in the slot's hold
};

// The slots of a chain along one axis (x when `horizontal`), the other axis resting at `across`. `first`
// is the position of tick 0; `base` gives each slot its clears and the last slot its hold. The first slot
// keeps `base`'s DispClear; the others clear nothing when they begin, so nothing flickers at a seam; every
// slot clears before each frame, so the picture moves without a trail.
std::vector<PictureSettings> ChainSlots(const std::vector<ChainPiece>& pieces, int first, int across, bool horizontal,
                                        const PictureSettings& base);

// The position at each tick the pieces give: first, then one per displacement.
std::vector<int> ChainPositions(const std::vector<ChainPiece>& pieces, int first);

// How many slots a chain of `count` can take when it replaces the `replaced` slots from `first`: the slots
// after them move down, as far as the empty slots at the end allow.
int ChainRoom(const AnimationProject& project, int first, int replaced);

// A slot to place: its picture and its settings.
struct PlacedSlot {
  std::filesystem::path File;
  PicSizeBytes Size;
  PictureSettings Settings;
};

// Puts `slots` at `first` in place of `replaced` slots; the slots after them move up or down. False, and
// nothing changed, when they do not fit (ChainRoom).
bool PlaceSlots(AnimationProject& project, int first, int replaced, const std::vector<PlacedSlot>& slots);
// The same for slots all of picture `file`.
bool PlaceChain(AnimationProject& project, int first, int replaced, const std::vector<PictureSettings>& slots,
                const std::filesystem::path& file, PicSizeBytes size);

// A slot is part of a chain set down as a group: the window marks it and edits it as a whole.
enum class MotionPreset : std::uint8_t { SlideIn, SlideOut, EaseIn, EaseOut, EaseInOut, Bounce, Shake };
inline constexpr int kMotionPresetCount = 7;
// The side a slide comes from or leaves by; for the other presets the side the motion starts towards.
enum class Side : std::uint8_t { Left, Right, Top, Bottom };

// The names a project file gives them ("slideIn", "left"); nullptr / false for none.
const char* PresetName(MotionPreset preset);
bool ParsePresetName(const char* name, MotionPreset& out);
const char* SideName(Side side);
bool ParseSideName(const char* name, Side& out);

struct SlotGroup {
  int First = 0;
  int Count = 0;
  MotionPreset Preset = MotionPreset::SlideIn;
  Side From = Side::Left;
  int DurationTicks = 0;
  int Distance = 0;
  friend bool operator==(const SlotGroup&, const SlotGroup&) = default;
};

// The group still holds its chain: its slots exist and all show the first one's picture.
bool GroupHolds(const AnimationProject& project, const SlotGroup& group);

}  // namespace mirelo
