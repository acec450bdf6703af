#pragma once

// Making pictures again for a smaller LCD. A slot whose picture this program made (a converted picture or
// video frame, a text picture; see picture_origin.h) is made again from the same source with the same
// settings, fitted inside the new LCD, by the conversion the import runs. Any other picture is left as it is, and so is
// one changed since it was made, whose change a new conversion would lose.

#include <QSize>
#include <QString>
#include <atomic>
#include <vector>

#include "document/picture_edits.h"
#include "document/project_state.h"

namespace mirelo {

enum class RefitProblem {
  None,
  NotMadeHere,    // loaded as a 1-bit BMP, or made before the project kept its source
  SourceMissing,  // the picture or the video converted is no longer where it was
  ChangedSince,   // the pixels are not those made (edited here or elsewhere)
  SizedToText,    // a text picture sized to its text: the same text is as large again
  Failed,         // the source could not be read or converted again (RefitWork::Why says why)
};

struct RefitSlot {
  int Slot = 0;
  RefitProblem Problem = RefitProblem::None;
};

// The used slots whose picture is larger than the LCD, each with what stands in the way of making it
// again (None: nothing).
std::vector<RefitSlot> PlanRefit(const ProjectState& state, const PictureEdits* edits);

struct RefitPicture {
  int Slot = 0;
  MonoImage Picture;
  PictureOrigin Origin;  // as made now: the box fitted to, the digest of Picture
};

struct RefitWork {
  std::vector<RefitPicture> Pictures;
  std::vector<RefitSlot> Left;  // the slots not made again, and why
  QString Why;                  // the first Failed slot's reason
  bool Cancelled = false;
};

// The pictures of PlanRefit made again for the state's LCD. Reads only its arguments, so it may run away
// from the window's thread; with `cancelled` set it stops between sources and gives nothing.
RefitWork RefitPictures(const ProjectState& state, const PictureEdits* edits,
                        const std::atomic<bool>* cancelled = nullptr);

}  // namespace mirelo
