/*
 * Flattens the decoded pictures into one list of frames, and counts the frames their files hold.
 */
#include "app/dialogs/import_sources.h"

#include <algorithm>

std::vector<ImportFrame> AllFrames(const ImportSources& sources) {
  std::vector<ImportFrame> frames;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    for (std::size_t f = 0; f < sources[s].Picture.Frames.size(); ++f) frames.push_back({s, f});
  }
  return frames;
}

int HeldFrameCount(const ImportSources& sources) {
  int count = 0;
  for (const ImportSource& s : sources) {
    // The larger of the two counts: 40 in the file and 25 decoded add 40.
    count += std::max(s.Picture.FrameCount, static_cast<int>(s.Picture.Frames.size()));
  }
  return count;
}
