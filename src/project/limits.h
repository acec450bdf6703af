#pragma once

// The limits of an animation, written once: the editors' ranges, the checks of a project file, the notes
// on a foreign animation file and the help texts all take them from here.

#include <cstdint>

namespace mirelo {

inline constexpr int kSlotCount = 20;

// Width and height of a picture, in pixels (the size bytes of a slot).
inline constexpr int kMaxPictureSide = 255;

// Start and end positions, each axis; a picture may lie partly or wholly outside the LCD.
inline constexpr int kMinCoord = -250;
inline constexpr int kMaxCoord = 250;

// `MoveX` and `MoveY`, the step: pixels a picture moves along each axis per 10 ms.
inline constexpr int kMinStep = 0;
inline constexpr int kMaxStep = 32;

// `Delay`, the hold after arrival, in units of 10 ms: 0 .. kMaxDelay from the editor, or kEndlessDelay.
inline constexpr int kMinDelay = 0;
inline constexpr int kMaxDelay = 1000;
inline constexpr std::uint16_t kEndlessDelay = 0xFFFF;
inline constexpr std::uint16_t kDefaultDelay = 20;

// `Times`, the loop count: passes of the whole animation; kEndlessTimes loops for ever.
inline constexpr int kMinTimes = 1;
inline constexpr std::uint8_t kEndlessTimes = 255;
inline constexpr int kMaxTimes = kEndlessTimes;

// The LCD mock-up's size bars.
inline constexpr int kMaxLcdWidth = 200;
inline constexpr int kMaxLcdHeight = 120;

}  // namespace mirelo
