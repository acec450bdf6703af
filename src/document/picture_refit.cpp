/*
 * Finds the used slots whose picture is larger than the LCD and makes again those that can be.
 * PlanRefit lists them in slot order with what Problem finds against each; RefitPictures goes
 * through that list, has MakeAgain produce the new picture, and sorts each slot into Pictures or
 * Left. Slots made from the same source share one decoding through a list that lives for a single
 * run. The project itself isn't changed: the new pictures and origins are handed back to the
 * caller.
 */
#include "document/picture_refit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "document/editing_document.h"

namespace mirelo {

namespace {

// Clamped so that the box is never empty: a width of 0 becomes 1.
QSize LcdOf(const AnimationProject& p) {
  return {std::clamp(p.LcdWidth, 1, kMaxPictureSide), std::clamp(p.LcdHeight, 1, kMaxPictureSide)};
}

// The order matters: the origin must exist before it is looked into, and fetching and hashing the
// pixels comes last, only for slots that pass the cheaper checks.
RefitProblem Problem(const ProjectState& state, const PictureEdits* edits, int k) {
  const std::optional<PictureOrigin>& origin = state.Origins[static_cast<std::size_t>(k)];
  if (!origin) return RefitProblem::NotMadeHere;
  if (origin->Kind == OriginKind::Text && !origin->Text.Lcd) return RefitProblem::SizedToText;
  if (origin->Kind != OriginKind::Text && !QFileInfo(origin->Source).isFile()) return RefitProblem::SourceMissing;
  const std::optional<MonoImage> pixels = SlotPixels(state.Project, k, edits);
  if (!pixels || PixelsDigest(*pixels) != origin->Digest) return RefitProblem::ChangedSince;
  return RefitProblem::None;
}

// A decoded source, kept while the slots made from it are made again: the frames of one animation or of
// one video's pick are decoded once.
struct Decoded {
  OriginKind Kind;
  QString Source;
  VideoRequest Video;
  std::optional<DecodedPicture> Picture;
  QString Why;
};

// The reference points into `decoded` and holds only until the next call, which may grow the
// vector. Failed decodings are kept as well, so a source that can't be read is tried once and not
// for each of its slots.
const Decoded& DecodeOnce(std::vector<Decoded>& decoded, const PictureOrigin& origin,
                          const std::atomic<bool>* cancelled) {
  for (const Decoded& d : decoded) {
    // The frame isn't compared: slots holding frames 0 and 3 of one animation share an entry. For
    // videos the request counts too, since another request picks other frames.
    if (d.Kind == origin.Kind && d.Source == origin.Source && (d.Kind != OriginKind::Video || d.Video == origin.Video))
      return d;
  }
  Decoded d{origin.Kind, origin.Source, origin.Video, std::nullopt, {}};
  if (origin.Kind == OriginKind::Video) {
    d.Picture = DecodeVideoFrames(origin.Source, origin.Video, cancelled, d.Why);
  } else {
    d.Picture = DecodePicture(origin.Source, d.Why, [cancelled] { return cancelled && cancelled->load(); });
  }
  decoded.push_back(std::move(d));
  return decoded.back();
}

// `made` receives the origin with the settings now used, but still the old digest; RefitPictures
// replaces it.
std::optional<MonoImage> MakeAgain(const PictureOrigin& origin, QSize lcd, std::vector<Decoded>& decoded,
                                   const std::atomic<bool>* cancelled, PictureOrigin& made, QString& why) {
  made = origin;
  if (origin.Kind == OriginKind::Text) {
    made.Text.Lcd = lcd;
    const std::optional<TextPicture> text = RenderTextPicture(made.Text, why);
    if (!text) return std::nullopt;
    return text->Picture;
  }
  // A picture larger than the LCD fits the LCD before any smaller box the import fitted it to.
  ConvertSettings& settings = made.Convert;
  // `settings` refers into `made`, so the new box is also what the new origin records.
  settings.Size = SizeMode::Fit;
  settings.Box = lcd;
  const Decoded& source = DecodeOnce(decoded, origin, cancelled);
  if (!source.Picture) {
    why = source.Why;
    return std::nullopt;
  }
  // The file may have changed since: if it now has 4 frames, index 4 is out of range and the
  // message names frame 5.
  if (static_cast<std::size_t>(origin.Frame) >= source.Picture->Frames.size()) {
    why = QCoreApplication::translate("Reason", "the source no longer has frame %1").arg(origin.Frame + 1);
    return std::nullopt;
  }
  return ConvertFrame(*source.Picture, static_cast<std::size_t>(origin.Frame), settings, why);
}

// A fresh result, so pictures already made before the cancel are not handed over.
RefitWork Stopped() {
  RefitWork stopped;
  stopped.Cancelled = true;
  return stopped;
}

}  // namespace

std::vector<RefitSlot> PlanRefit(const ProjectState& state, const PictureEdits* edits) {
  std::vector<RefitSlot> plan;
  for (int k = 0; k < kSlotCount; ++k) {
    if (!state.Project.IsSlotUsed(k) || PictureFitsLcd(state.Project, k)) continue;
    plan.push_back({k, Problem(state, edits, k)});
  }
  return plan;
}

RefitWork RefitPictures(const ProjectState& state, const PictureEdits* edits, const std::atomic<bool>* cancelled) {
  RefitWork work;
  const QSize lcd = LcdOf(state.Project);
  std::vector<Decoded> decoded;
  for (const RefitSlot& slot : PlanRefit(state, edits)) {
    if (cancelled && *cancelled) return Stopped();
    if (slot.Problem != RefitProblem::None) {
      work.Left.push_back(slot);
      continue;
    }
    PictureOrigin made;
    QString why;
    std::optional<MonoImage> picture =
        MakeAgain(*state.Origins[static_cast<std::size_t>(slot.Slot)], lcd, decoded, cancelled, made, why);
    // Asked again before looking at `picture`: a decoding cut short by the cancel may come back
    // empty, and would otherwise be listed as Failed.
    if (cancelled && *cancelled) return Stopped();
    if (!picture) {
      if (work.Why.isEmpty()) work.Why = why;
      work.Left.push_back({slot.Slot, RefitProblem::Failed});
      continue;
    }
    // Must come before the next line moves the pixels away. With the new digest, a later refit
    // finds the picture unchanged and can make it again.
    made.Digest = PixelsDigest(*picture);
    work.Pictures.push_back({slot.Slot, std::move(*picture), std::move(made)});
  }
  return work;
}

}  // namespace mirelo
