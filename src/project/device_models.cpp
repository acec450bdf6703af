/*
 * Looks up rows of the AniVerPresets table by name, by model code and by orientation. Text lookups
 * ignore ASCII case for models but not for orientations. Searches run from row 0 up, so the
 * table's order decides between rows that match equally.
 */
#include "project/device_models.h"

#include <algorithm>

namespace mirelo {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The four-iterator form also compares lengths, so a mere prefix does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string_view ModelShortName(int row) {
  const std::string_view text = AniVerPresets[row].ItemText;
  // Without a '(' find gives npos and substr keeps the whole text. The row is not checked, so it
  // must be within the table.
  return text.substr(0, text.find('('));
}

int ModelRowByName(std::string_view name) {
  for (int row = 0; row < kModelCount; ++row) {
    if (SameLetters(name, AniVerPresets[row].ItemText) || SameLetters(name, ModelShortName(row))) return row;
  }
  return -1;
}

std::string ModelShortNames() {
  std::string names;
  for (int row = 0; row < kModelCount; ++row) {
    if (row > 0) names += ", ";
    names += ModelShortName(row);
  }
  return names;
}

int ModelRowOf(std::uint16_t aniVer) {
  for (int row = 0; row < kModelCount; ++row) {
    if (AniVerPresets[row].AniVer == aniVer) return row;
  }
  return -1;
}

std::vector<std::string_view> ModelNames(std::uint16_t aniVer) {
  std::vector<std::string_view> names;
  for (const AniVerPreset& p : AniVerPresets) {
    if (p.AniVer == aniVer) names.push_back(p.ItemText);
  }
  return names;
}

Orientation ImpliedOrientation(std::uint16_t aniVer) {
  const int row = ModelRowOf(aniVer);
  // A code that no row has counts as vertical.
  return row >= 0 ? AniVerPresets[row].Orient() : Orientation::Vertical;
}

int FallbackModelRow(Orientation orientation) {
  int best = 0;
  long bestArea = -1;
  for (int row = 0; row < kModelCount; ++row) {
    const AniVerPreset& p = AniVerPresets[row];
    const long area = long{p.LcdWidth} * p.LcdHeight;
    // The strict comparison keeps the earlier of two rows with equal area; row 0 is returned when
    // no row has the orientation.
    if (p.Orient() == orientation && area > bestArea) {
      best = row;
      bestArea = area;
    }
  }
  return best;
}

std::string_view OrientationName(Orientation o) { return o == Orientation::Horizontal ? "horizontal" : "vertical"; }

// `out` is written only on a match, so the caller's value survives a false return.
bool ParseOrientationName(std::string_view name, Orientation& out) {
  for (const Orientation o : {Orientation::Horizontal, Orientation::Vertical}) {
    if (name == OrientationName(o)) {
      out = o;
      return true;
    }
  }
  return false;
}

}  // namespace mirelo
