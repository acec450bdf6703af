// The editing document's motion presets and marquee text: chains of slots set down as one step.

#include <QFileInfo>
#include <algorithm>

#include "document/editing_document.h"
#include "document/paths.h"
#include "document/picture_save.h"

namespace mirelo {

namespace {

// Groups at or after `from` move with the slots; those that overlap [first, first + replaced) go.
void ShiftGroups(std::vector<SlotGroup>& groups, int first, int replaced, int shift) {
  // The two tests compare half-open ranges, so touching is not overlapping. With first 5 and
  // replaced 1, a group over slots 4 to 6 goes (4 < 6 and 7 > 5), while one that starts at 6
  // stays.
  std::erase_if(groups, [&](const SlotGroup& g) { return g.First < first + replaced && g.First + g.Count > first; });
  for (SlotGroup& g : groups) {
    // Whatever is left lies wholly before or wholly after the replaced slots, so its First alone
    // decides. Setting four slots in place of slot 2 gives a shift of 3, and a group at 3 moves to
    // 6.
    if (g.First >= first + replaced) g.First += shift;
  }
  // A group the shift has pushed past the last slot is forgotten as a whole; a record is not cut
  // down to the part that still fits.
  std::erase_if(groups, [](const SlotGroup& g) { return g.First < 0 || g.First + g.Count > kSlotCount; });
}

}  // namespace

// A record counts only while GroupHolds agrees that the project still matches it. For a stale one
// the answer is the same as for no group, and the callers then treat the slot as a single picture.
std::optional<SlotGroup> EditingDocument::GroupOf(int slot) const {
  for (const SlotGroup& g : groups_) {
    if (slot >= g.First && slot < g.First + g.Count && GroupHolds(project_, g)) return g;
  }
  return std::nullopt;
}

// Fills a request from the current slot, or from the whole chain around it, so that applying a
// preset again replaces the chain instead of nesting one inside it.
PresetRequest EditingDocument::PresetRequestFor(MotionPreset preset, Side from, int ticks, int distance) const {
  PresetRequest r;
  r.Preset = preset;
  r.From = from;
  r.DurationTicks = ticks;
  r.Distance = distance;
  r.LcdWidth = project_.LcdWidth;
  r.LcdHeight = project_.LcdHeight;
  int first = project_.CurrentPic;
  int replaced = 1;
  const PictureSettings* rest = &project_.Settings[first];
  bool restAtStart = false;
  if (const std::optional<SlotGroup> group = GroupOf(first)) {
    first = group->First;
    replaced = group->Count;
    // A slide out starts where the picture rests; every other preset ends there.
    restAtStart = group->Preset == MotionPreset::SlideOut;
    // The resting slot is the first or the last of the chain: for first 3 and replaced 4 the last
    // is slot 6.
    rest = &project_.Settings[restAtStart ? first : first + replaced - 1];
  }
  r.RestX = restAtStart ? rest->StartXValue() : rest->EndXValue();
  r.RestY = restAtStart ? rest->StartYValue() : rest->EndYValue();
  r.Width = project_.PicSize[first].Width;
  r.Height = project_.PicSize[first].Height;
  r.MaxSlots = ChainRoom(project_, first, replaced);
  return r;
}

// Replaces the current slot or its whole chain by the planned one. Every refusal returns before
// BeginStep, so a failed call leaves the project, the groups and the steps untouched.
std::optional<PresetPlan> EditingDocument::ApplyPreset(const PresetRequest& request, PresetError& error) {
  int first = project_.CurrentPic;
  int replaced = 1;
  if (const std::optional<SlotGroup> group = GroupOf(first)) {
    first = group->First;
    replaced = group->Count;
  }
  if (project_.PicFile[first].empty()) {
    error = PresetError::NoRoom;
    return std::nullopt;
  }
  PresetRequest r = request;
  // The request may come with a larger limit than the slots allow now, so the room is worked out
  // again and the smaller value holds.
  r.MaxSlots = std::min(r.MaxSlots, ChainRoom(project_, first, replaced));
  std::optional<PresetPlan> plan = PlanPreset(r, error);
  if (!plan) return std::nullopt;
  // The chain keeps the first slot's clears and the last one's hold.
  PictureSettings base = project_.Settings[first];
  base.SetDelay(project_.Settings[first + replaced - 1].Delay());
  const std::vector<PictureSettings> chain = PresetSlots(*plan, base);
  BeginStep(Edit::ApplyPreset);
  // A copy, because PlaceChain rewrites the project that this path is read from.
  const std::filesystem::path file = project_.PicFile[first];
  PlaceChain(project_, first, replaced, chain, file, project_.PicSize[first]);
  const int count = static_cast<int>(chain.size());
  // The old groups are shifted before the new one is recorded; the other way round, the new record
  // would overlap the replaced slots and be erased at once.
  ShiftGroups(groups_, first, replaced, count - replaced);
  // The duration recorded is the number of moves, one less than the points of the path: 9 points
  // give 8.
  groups_.push_back({first, count, r.Preset, r.From, static_cast<int>(plan->Path.size()) - 1, plan->Distance});
  std::sort(groups_.begin(), groups_.end(), [](const SlotGroup& a, const SlotGroup& b) { return a.First < b.First; });
  project_.CurrentPic = first;
  EndStep();
  return plan;
}

// Cuts the band into slices, saves each as a picture file and puts them in place of the current
// slot. The project is changed only after the last slice is saved.
std::optional<MarqueePlan> EditingDocument::AddMarquee(const QString& path, const MonoImage& band, int speed,
                                                       MarqueeError& error, SaveResult& saved) {
  const int first = project_.CurrentPic;
  MarqueeRequest r;
  r.BandWidth = band.Width;
  r.BandHeight = band.Height;
  r.LcdWidth = project_.LcdWidth;
  r.LcdHeight = project_.LcdHeight;
  r.Speed = speed;
  // Centres the band vertically: 16 rows on an LCD of 64 start at row 24. A band taller than the
  // LCD gets a negative top.
  r.Top = (project_.LcdHeight - band.Height) / 2;
  r.MaxSlots = ChainRoom(project_, first, 1);
  PictureSettings base = project_.Settings[first];
  if (project_.PicFile[first].empty()) base = PictureSettings{};
  base.DispClear = 1;
  std::optional<MarqueePlan> plan = PlanMarquee(r, base, error);
  // A plan can come back together with an error. It is handed on with nothing saved or placed, so
  // a caller has to look at `error` as well as at the result.
  if (!plan || error != MarqueeError::None) return plan;
  const QFileInfo info(path);
  // Only the last suffix is taken off, and the slices count from 01: "/art/text.v2.bmp" gives
  // "/art/text.v2-01.bmp", then "/art/text.v2-02.bmp".
  const QString stem = info.absolutePath() + u'/' + info.completeBaseName();
  const QString suffix = info.suffix().isEmpty() ? QStringLiteral("bmp") : info.suffix();
  std::vector<PlacedSlot> placed;
  for (std::size_t k = 0; k < plan->Slices.size(); ++k) {
    const MarqueeSlice& slice = plan->Slices[k];
    const QString name = QStringLiteral("%1-%2.%3").arg(stem).arg(k + 1, 2, 10, QLatin1Char('0')).arg(suffix);
    saved = mirelo::SavePicture(CropColumns(band, slice.FirstColumn, slice.Width), name);
    if (!saved.Ok()) return std::nullopt;
    placed.push_back({ToFsPath(name),
                      {static_cast<std::uint8_t>(slice.Width), static_cast<std::uint8_t>(band.Height)},
                      slice.Settings});
  }
  BeginStep(Edit::Marquee);
  PlaceSlots(project_, first, 1, placed);
  // One slot gave way to all the slices, so three slices move later groups by 2. A group that held
  // the current slot is dropped.
  ShiftGroups(groups_, first, 1, static_cast<int>(placed.size()) - 1);
  project_.CurrentPic = first;
  EndStep();
  return plan;
}

}  // namespace mirelo
