// Motion presets, timed and measured:
//
// - Applying each preset through the editing document (planning the chain, setting it down with the slots
//   after it moving along, recording the group, the undo step's snapshots), then undoing it, on a project
//   of 20 slots' worth of pictures. Goal: within one frame, 16 ms, for the longest preset the dialog takes.
// - Planning the longest preset on a budget of 1, 3 or 6 slots, where the planner searches hardest (and
//   may refuse). Goal: within one frame too, as the dialog plans again on every change.
// - Before the table, each preset's path against its curve: the largest deviation in pixels and the slots
//   used, with up to all 20 slots allowed, with at most 8 (the dialog's default) and with at most 6.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "bmp/mono_bitmap.h"
#include "document/editing_document.h"
#include "document/paths.h"
#include "document/picture_save.h"

namespace {

using namespace mirelo;

struct Case {
  const char* Name;
  MotionPreset Preset;
  Side From;
  int Distance;
};

constexpr Case kCases[] = {
    {"slide in", MotionPreset::SlideIn, Side::Left, 0},
    {"slide out", MotionPreset::SlideOut, Side::Right, 0},
    {"ease in", MotionPreset::EaseIn, Side::Left, 80},
    {"ease out", MotionPreset::EaseOut, Side::Left, 80},
    {"ease in-out", MotionPreset::EaseInOut, Side::Left, 80},
    {"bounce", MotionPreset::Bounce, Side::Top, 60},
    {"shake", MotionPreset::Shake, Side::Left, 6},
};

MonoImage Blank(int w, int h) {
  MonoImage m;
  m.Width = w;
  m.Height = h;
  m.Stride = MonoStride(w);
  m.Rows.assign(static_cast<std::size_t>(m.Stride) * h, 0x55);
  return m;
}

// A document on a 200 x 120 LCD: a 48 x 32 picture in slot 1 resting at (76, 44), ten more slots used.
struct Session {
  QTemporaryDir dir;
  EditingDocument doc;
  Session() {
    const QString logo = QDir(dir.path()).filePath(QStringLiteral("logo.bmp"));
    const QString other = QDir(dir.path()).filePath(QStringLiteral("other.bmp"));
    SavePicture(Blank(48, 32), logo);
    SavePicture(Blank(100, 60), other);
    doc.SetSlotPicture(0, ToFsPath(logo), 48, 32);
    for (int k = 1; k <= 10; ++k) doc.SetSlotPicture(k, ToFsPath(other), 100, 60);
    PictureSettings& s = doc.Project().Settings[0];
    s.SetStartX(76);
    s.SetEndX(76);
    s.SetStartY(44);
    s.SetEndY(44);
    doc.Project().CurrentPic = 0;
  }
};

void ApplyPreset(benchmark::State& state, Case c, int ticks) {
  Session s;
  for (auto _ : state) {
    PresetError error;
    const std::optional<PresetPlan> plan =
        s.doc.ApplyPreset(s.doc.PresetRequestFor(c.Preset, c.From, ticks, c.Distance), error);
    if (!plan) {
      state.SkipWithError("no plan");
      break;
    }
    state.counters["slots"] = plan->Slots();
    s.doc.UndoStack().undo();
  }
}

// The slowest plans: a long preset on a tight budget, which the planner may have to refuse. The dialog
// plans again on every change of its boxes.
void PlanTight(benchmark::State& state, Case c, int most) {
  Session s;
  PresetRequest r = s.doc.PresetRequestFor(c.Preset, c.From, kMaxPresetTicks, 200);
  r.MaxSlots = most;
  for (auto _ : state) {
    PresetError error;
    benchmark::DoNotOptimize(PlanPreset(r, error));
  }
}

void PrintFigures() {
  constexpr int kBudgets[] = {kSlotCount, kDefaultPresetSlots, 6};
  std::printf("%-12s %6s %9s", "preset", "ticks", "distance");
  for (const int most : kBudgets)
    std::printf(" | %-21s", (std::string("at most ") + std::to_string(most) + " slots").c_str());
  std::printf("\n");
  for (const Case& c : kCases) {
    for (const int ticks : {50, 100, 200}) {
      Session s;
      PresetRequest r = s.doc.PresetRequestFor(c.Preset, c.From, ticks, c.Distance);
      std::printf("%-12s %6d %9d", c.Name, ticks, PresetDistance(r));
      for (const int most : kBudgets) {
        r.MaxSlots = most;
        PresetError error;
        const std::optional<PresetPlan> plan = PlanPreset(r, error);
        if (plan) {
          std::printf(" | %5.1f px in %2d slots  ", plan->Deviation, plan->Slots());
        } else {
          std::printf(" | %-21s", "refused");
        }
      }
      std::printf("\n");
    }
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  PrintFigures();
  for (const Case& c : kCases) {
    for (const int ticks : {100, 300, kMaxPresetTicks}) {
      benchmark::RegisterBenchmark((std::string("ApplyPreset/") + c.Name + "/" + std::to_string(ticks)).c_str(),
                                   ApplyPreset, c, ticks)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (const int most : {1, 3, 6}) {
    for (const Case& c : {kCases[0], kCases[4]}) {
      benchmark::RegisterBenchmark((std::string("PlanTight/") + c.Name + "/1000/" + std::to_string(most)).c_str(),
                                   PlanTight, c, most)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
