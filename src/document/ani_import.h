#pragma once

// An animation file opened for editing, as `extract` recovers it: its pictures become 1-bit BMPs in a
// folder of their own, and the project loads them from there into slots 1 .. n with the file's settings,
// the model of its code, the orientation its blocks fit, its loop count and the model's LCD.

#include <QString>
#include <optional>

#include "document/ani_description.h"
#include "document/ani_text.h"
#include "document/project_file.h"

namespace mirelo {

// The folder proposed for the pictures: beside the file, named after it ("boot.ani" -> "boot").
QString ProposedPictureFolder(const QString& aniPath);

struct ImportedAni {
  LoadedProject Loaded;  // the project, loaded from the folder's pictures
  Recovered Recovery;    // with the values of the file a project cannot hold
};

// Writes the recovered pictures into `folder` (which must be free, see IsFreeFolder) and loads them.
std::optional<ImportedAni> ImportAni(const AniReading& reading, const QString& folder, SaveResult& written);

}  // namespace mirelo
