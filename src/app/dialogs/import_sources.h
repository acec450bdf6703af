#pragma once

// Pictures chosen for import, decoded once: the conversion dialog previews their frames and the window
// converts every one of them with the settings chosen there.

#include <QString>
#include <cstddef>
#include <vector>

#include "document/picture_import.h"

struct ImportSource {
  QString Path;
  mirelo::DecodedPicture Picture;
};

using ImportSources = std::vector<ImportSource>;

// One frame of one source.
struct ImportFrame {
  std::size_t Source = 0;
  std::size_t Frame = 0;
};

// Every decoded frame, source after source, in order.
std::vector<ImportFrame> AllFrames(const ImportSources& sources);

// The frames the files hold, decoded or not (an animation may hold more than were decoded).
int HeldFrameCount(const ImportSources& sources);
