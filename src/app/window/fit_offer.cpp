/*
 * Compares which slots hold pictures too large for the LCD before and after a change, and offers a
 * refit when the change added one. A Watch takes the first list as it is made and compares as it
 * is destroyed; for a drag, the press and release of the bar do the same. Both ways end in After,
 * which asks, and Fit, which does the work.
 */
#include "app/window/fit_offer.h"

#include <QScrollBar>
#include <algorithm>

#include "app/dialogs/ui_dialogs.h"
#include "app/texts/fit_texts.h"
#include "app/texts/import_texts.h"
#include "app/window/command_environment.h"
#include "app/window/step_scope.h"
#include "document/editing_document.h"

FitOffer::FitOffer(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env, QScrollBar* width,
                   QScrollBar* height, QObject* parent)
    : QObject(parent), document_(document), dialogs_(dialogs), env_(env), width_(width), height_(height) {
  for (QScrollBar* bar : {width_, height_}) {
    connect(bar, &QScrollBar::sliderPressed, this, [this] { beforeDrag_ = UnfitSlots(); });
    connect(bar, &QScrollBar::sliderReleased, this, [this] {
      // A Watch still alive or an open step means the change is not finished, so nothing is asked
      // here.
      if (depth_ == 0 && document_.StepDepth() == 0) After(beforeDrag_);
    });
  }
}

// The increment stands first in the condition so that it runs even when the rest is skipped,
// matching the destructor's decrement. A nested Watch finds depth 1 and stays silent; one made
// during a drag leaves the question to the release.
FitOffer::Watch::Watch(FitOffer& offer)
    : offer_(offer), outermost_(offer.depth_++ == 0 && offer.document_.StepDepth() == 0 && !offer.Dragging()) {
  if (outermost_) before_ = offer_.UnfitSlots();
}

FitOffer::Watch::~Watch() {
  --offer_.depth_;
  if (outermost_) offer_.After(before_);
}

std::vector<int> FitOffer::UnfitSlots() const {
  // Only which: what stands in the way of each is looked at when there is something to ask.
  std::vector<int> unfit;
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    if (document_.Project().IsSlotUsed(k) && !mirelo::PictureFitsLcd(document_.Project(), k)) unfit.push_back(k);
  }
  return unfit;
}

bool FitOffer::Dragging() const { return width_->isSliderDown() || height_->isSliderDown(); }

// With slot 2 unfit before and slots 2 and 5 after, slot 5 is new and leads to the question; with
// slot 2 alone in both, nothing is asked, so an offer once declined does not return at each
// change.
void FitOffer::After(const std::vector<int>& before) {
  const std::vector<int> unfit = UnfitSlots();
  const bool newlyUnfit = std::any_of(
      unfit.begin(), unfit.end(), [&](int k) { return std::find(before.begin(), before.end(), k) == before.end(); });
  if (!newlyUnfit) return;
  const std::vector<mirelo::RefitSlot> plan = document_.UnfitSlots();
  // With nothing to convert again there is nothing to offer: the marks say what no longer fits.
  const bool fitable = std::any_of(plan.begin(), plan.end(),
                                   [](const mirelo::RefitSlot& s) { return s.Problem == mirelo::RefitProblem::None; });
  if (!fitable) return;
  const mirelo::AnimationProject& p = document_.Project();
  if (dialogs_.AskYesNo(env_.DialogParent(), FitQuestion(p.LcdWidth, p.LcdHeight, plan))) Fit();
}

void FitOffer::Fit() {
  env_.StopPreview();
  // Reading the sources again is the slow part: away from the window's thread, over copies.
  const mirelo::ProjectState state = document_.State();
  const PictureEdits edits = document_.Edits();
  mirelo::RefitWork work;
  if (!dialogs_.RunCancellable(
          env_.DialogParent(), FittingLabel(),
          [&](const std::atomic<bool>& cancelled) { work = mirelo::RefitPictures(state, &edits, &cancelled); }) ||
      work.Cancelled) {
    // No step has been opened yet, so cancelling leaves the document and its undo history
    // untouched.
    return;
  }
  mirelo::SaveResult written;
  QString failedPath;
  {
    // The inner block closes the step before the messages below come up.
    StepScope step(document_, env_, StepId::FitPictures);
    document_.TakeRefitted(work, written, failedPath);
    env_.ShowCurrentPic();
  }
  if (!written.Ok()) {
    dialogs_.ShowMessage(env_.DialogParent(), PictureSaveFailedMessage(failedPath, mirelo::SaveResultMessage(written)));
  }
  // Counts just the slots whose conversion failed, not those left for another reason.
  const auto failed = std::count_if(work.Left.begin(), work.Left.end(), [](const mirelo::RefitSlot& s) {
    return s.Problem == mirelo::RefitProblem::Failed;
  });
  if (failed > 0) dialogs_.ShowMessage(env_.DialogParent(), FitFailedMessage(static_cast<int>(failed), work.Why));
}
