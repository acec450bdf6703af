#pragma once

// From an animation file back to a description that `build` turns into the same file, and the list of
// everything in the file that a description cannot carry (a file the window did not write).

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "anifile/ani_reader.h"
#include "bmp/mono_bitmap.h"
#include "document/description.h"

namespace mirelo {

// A bare output file name whose name field is `field`, the way `build` and the window derive it;
// nothing when no file name gives these bytes (`why` says what stands in the way).
std::optional<QString> FileNameForNameField(const std::array<std::uint8_t, 32>& field, QString& why);

struct Recovered {
  Description Desc;                 // picture names "picture01.bmp" ... by slot
  std::vector<MonoImage> Pictures;  // one per Desc.Slots entry
  std::optional<QString> OutputName;
  // Each value of the file that the description cannot carry, and what was written instead.
  QStringList Departures;
};

// `reading` must fit.
Recovered RecoverDescription(const AniReading& reading);

}  // namespace mirelo
