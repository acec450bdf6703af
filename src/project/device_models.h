#pragma once

// The device models of the model box, row = item index. A model gives the LCD size, the orientation its
// pictures are encoded for and the `AniVer` code (the model code) written into the file's header. Adding
// a model is a row here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

enum class Orientation { Horizontal, Vertical };

struct AniVerPreset {
  std::string_view ItemText;
  std::int32_t LcdWidth;
  std::int32_t LcdHeight;
  bool Horizontal;
  std::uint16_t AniVer;

  constexpr Orientation Orient() const { return Horizontal ? Orientation::Horizontal : Orientation::Vertical; }
};

inline constexpr std::array<AniVerPreset, 4> AniVerPresets{{
    {"K10", 159, 96, true, 0x0010},
    {"KT55(1260)", 130, 64, false, 0x0030},
    {"K40(1430, 1570)", 159, 96, true, 0x0010},
    {"K90(1690)", 159, 96, false, 0x0020},
}};

inline constexpr int kModelCount = static_cast<int>(AniVerPresets.size());

// The longest item text of the table: a longer name is no model's.
inline constexpr std::size_t kLongestModelName = [] {
  std::size_t longest = 0;
  for (const AniVerPreset& model : AniVerPresets)
    longest = model.ItemText.size() > longest ? model.ItemText.size() : longest;
  return longest;
}();

constexpr bool IsModelRow(int row) { return row >= 0 && row < kModelCount; }

// A model as people type it: the model box's text or its short name (the text before the parenthesis:
// "K10", "KT55", "K40", "K90"), in any case of letters. -1 for any other text.
int ModelRowByName(std::string_view name);
// "KT55" for "KT55(1260)".
std::string_view ModelShortName(int row);
// The short names in row order, for a message that lists what is taken: "K10, KT55, K40, K90".
std::string ModelShortNames();

// The first row with the code (rows 0 and 2 share 0x0010: row 0 is taken), -1 for a code no model has.
int ModelRowOf(std::uint16_t aniVer);
// The item texts of every row with the code, empty for an unknown code.
std::vector<std::string_view> ModelNames(std::uint16_t aniVer);
// The orientation the code's first model goes with; vertical for an unknown code.
Orientation ImpliedOrientation(std::uint16_t aniVer);
// The row that stands in for a code no model has: of the models of the orientation the file fits, the one
// with the largest LCD (the first of equals), so that the pictures have the most room.
int FallbackModelRow(Orientation orientation);

std::string_view OrientationName(Orientation o);  // "horizontal", "vertical"
// Either name back; false for any other text.
bool ParseOrientationName(std::string_view name, Orientation& out);

}  // namespace mirelo
