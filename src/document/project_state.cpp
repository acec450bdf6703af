/*
 * Compares two states and copies one into a live project, both by naming the fields concerned.
 */
#include "document/project_state.h"

namespace mirelo {

bool SameDocument(const ProjectState& a, const ProjectState& b) {
  const AnimationProject& p = a.Project;
  const AnimationProject& q = b.Project;
  for (int k = 0; k < kSlotCount; ++k) {
    if (p.PicSize[k].Width != q.PicSize[k].Width || p.PicSize[k].Height != q.PicSize[k].Height) return false;
  }
  return a.ModelRow == b.ModelRow && a.Horizontal == b.Horizontal && p.Settings == q.Settings &&
         p.PicFile == q.PicFile && p.Header.Times == q.Header.Times && p.LcdWidth == q.LcdWidth &&
         p.LcdHeight == q.LcdHeight && p.CurrentPic == q.CurrentPic;
}

// Assigns into the existing object, so a field not listed here keeps the value `project` had.
// ModelRow and Horizontal belong to ProjectState and are not carried over.
void ApplyDocument(const ProjectState& state, AnimationProject& project) {
  const AnimationProject& from = state.Project;
  project.Settings = from.Settings;
  project.PicSize = from.PicSize;
  project.PicFile = from.PicFile;
  project.Header.Times = from.Header.Times;
  project.LcdWidth = from.LcdWidth;
  project.LcdHeight = from.LcdHeight;
  project.CurrentPic = from.CurrentPic;
}

}  // namespace mirelo
