// The window as an editor, timed:
//
// - Opening an animation file of 20 pictures of 255 x 255 into a project (read and lay out the file,
//   recover its settings, decode the pictures, write them as BMP files into a new folder, whole or not at
//   all, and load them as the load command does) against saving that project as an animation file (read
//   the 20 BMP files, encode them, write the file atomically), in both orientations. Goal: opening within
//   2 times the save. Both reach the disk, so run it where the files will live.
// - Undo and redo of each kind of step on a window holding 20 such pictures, offscreen. Goal: each within
//   one frame, 16 ms.
//
// The fastest of several repetitions is kept, and the ratios and the slowest undo or redo are printed
// after the table.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "app/window/form_mirelo.h"
#include "bench_dialogs.h"
#include "bmp/bmp_writer.h"
#include "document/ani_import.h"
#include "document/ani_save.h"
#include "document/paths.h"
#include "document/picture_folder.h"
#include "support/mono_bmp.h"
#include "support/qt_files.h"

namespace {

using namespace mirelo;

constexpr int kSide = 255;

// A shared machine makes single runs noisy; the fastest of several repetitions is the steadiest figure.
double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

QByteArray RandomBmp(std::mt19937& random) {
  const std::vector<std::uint8_t> b = fixtures::MonoBmp(kSide, kSide, [&](int, int) { return (random() & 1) != 0; });
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// 20 pictures and the animation files the window writes of them, once for the whole run.
class Files {
 public:
  static Files& Get() {
    static Files files;
    return files;
  }
  QString Picture(int k) const { return dir_.filePath(QStringLiteral("in/p%1.bmp").arg(k)); }
  QString Ani(bool horizontal) const {
    return dir_.filePath(horizontal ? QStringLiteral("h/boot.ani") : QStringLiteral("v/boot.ani"));
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

 private:
  Files() {
    std::mt19937 random(20);
    AnimationProject project;
    for (int k = 0; k < kSlotCount; ++k) {
      testing_support::WriteFile(Picture(k), RandomBmp(random));
      project.SetSlotPicture(k, ToFsPath(Picture(k)), kSide, kSide);
      project.Settings[k].SetStartX(-k);
      project.Settings[k].MoveX = static_cast<std::uint8_t>(k % 8);
    }
    for (bool horizontal : {false, true}) {
      QDir().mkpath(QFileInfo(Ani(horizontal)).absolutePath());
      BuildChoices choices;
      choices.ModelRow = horizontal ? 0 : 3;
      choices.Horizontal = horizontal;
      if (!SaveAniFile(Ani(horizontal), project, choices).Ok()) std::abort();
    }
  }
  QTemporaryDir dir_;
};

Orientation OrientationOf(bool horizontal) { return horizontal ? Orientation::Horizontal : Orientation::Vertical; }

// The open command's work without its questions: a 255 x 255 picture fits both orientations, and the
// user's answer is the orientation the file was written for.
std::optional<ImportedAni> Open(const QString& ani, bool horizontal, const QString& folder) {
  QString error;
  const std::optional<OpenedAni> opened = OpenAniFile(ani, OrientationOf(horizontal), error);
  if (!opened) return std::nullopt;
  SaveResult written;
  return ImportAni(opened->Reading, folder, written);
}

void BM_OpenAni(benchmark::State& state) {
  const bool horizontal = state.range(0) != 0;
  const Files& files = Files::Get();
  const QString folder = files.Path(QStringLiteral("opened"));
  for (auto _ : state) {
    state.PauseTiming();
    QDir(folder).removeRecursively();
    state.ResumeTiming();
    const std::optional<ImportedAni> imported = Open(files.Ani(horizontal), horizontal, folder);
    if (!imported || !imported->Loaded.Failures.empty()) state.SkipWithError("the file could not be opened");
  }
}

// The open's three parts, to see where its time goes: reading and decoding the file, writing the pictures
// (each synced to the disk before the folder appears), and loading them into the slots.
void BM_OpenParts(benchmark::State& state) {
  const bool horizontal = state.range(0) != 0;
  const int part = static_cast<int>(state.range(1));
  const Files& files = Files::Get();
  const QString folder = files.Path(QStringLiteral("parts"));
  QString error;
  const std::optional<OpenedAni> opened = OpenAniFile(files.Ani(horizontal), OrientationOf(horizontal), error);
  if (!opened) {
    state.SkipWithError("the file could not be opened");
    return;
  }
  const Recovered recovered = RecoverDescription(opened->Reading);
  std::vector<NamedBytes> pictures;
  for (std::size_t i = 0; i < recovered.Pictures.size(); ++i)
    pictures.push_back({recovered.Desc.Slots[i].Picture, StandardBmpBytes(recovered.Pictures[i])});
  QDir(folder).removeRecursively();
  WriteNewFolder(folder, pictures);
  for (auto _ : state) {
    switch (part) {
      case 0: {
        const std::optional<OpenedAni> again = OpenAniFile(files.Ani(horizontal), OrientationOf(horizontal), error);
        benchmark::DoNotOptimize(RecoverDescription(again->Reading));
        break;
      }
      case 1:
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
        if (!WriteNewFolder(folder, pictures).Ok()) state.SkipWithError("the pictures could not be written");
        break;
      default:
        benchmark::DoNotOptimize(StateFromDescription(recovered.Desc, folder));
    }
  }
  state.SetLabel(part == 0 ? "read and decode" : part == 1 ? "write the pictures" : "load the pictures");
}

void BM_SaveAni(benchmark::State& state) {
  const bool horizontal = state.range(0) != 0;
  const Files& files = Files::Get();
  const QString folder = files.Path(QStringLiteral("saved"));
  QDir(folder).removeRecursively();
  std::optional<ImportedAni> imported = Open(files.Ani(horizontal), horizontal, folder);
  if (!imported) {
    state.SkipWithError("the file could not be opened");
    return;
  }
  AnimationProject& project = imported->Loaded.State.Project;
  BuildChoices choices;
  choices.ModelRow = imported->Loaded.State.ModelRow;
  choices.Horizontal = imported->Loaded.State.Horizontal;
  choices.Times = project.Header.Times;
  const QString out = QDir(folder).filePath(QStringLiteral("boot.ani"));
  for (auto _ : state) {
    if (!SaveAniFile(out, project, choices).Ok()) state.SkipWithError("the save failed");
  }
}

BENCHMARK(BM_OpenAni)
    ->ArgName("horizontal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_OpenParts)
    ->ArgNames({"horizontal", "part"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SaveAni)
    ->ArgName("horizontal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Fastest);

// ---- Undo and redo on a window of 20 pictures ------------------------------------------------------------

struct Window {
  BenchDialogs dialogs;
  QTemporaryDir home;
  std::unique_ptr<TFormMirelo> form;

  Window() {
    WindowSetup setup;
    setup.SettingsFile = home.filePath(QStringLiteral("mirelo.ini"));
    setup.DataFolder = home.filePath(QStringLiteral("data"));
    form = std::make_unique<TFormMirelo>(dialogs, PreviewTiming{}, std::move(setup));
    form->show();
    QStringList pictures;
    for (int k = 0; k < kSlotCount; ++k) pictures << Files::Get().Picture(k);
    form->DropFiles(0, pictures);
    form->SpeedButtonPicClick(4);
  }
};

enum StepKind { kBar, kModel, kLcdSize, kLoad, kSwap, kPaste, kReset, kDrop };

void MakeStep(Window& w, StepKind kind) {
  TFormMirelo& f = *w.form;
  switch (kind) {
    case kBar:
      f.Configs()->ScrollBarStartX->setValue(f.Configs()->ScrollBarStartX->value() == -80 ? 80 : -80);
      break;
    case kModel:
      f.Configs()->ComboBoxAniVer->setCurrentIndex(f.Configs()->ComboBoxAniVer->currentIndex() == 1 ? 0 : 1);
      break;
    case kLcdSize:
      f.Pictures()->ScrollBarWidth->setValue(f.Pictures()->ScrollBarWidth->value() == 37 ? 150 : 37);
      break;
    case kLoad:
      w.dialogs.picture = Files::Get().Picture(19);
      f.ButtonLoadAniClick();
      break;
    case kSwap:
      f.SwapSlots(4, 15);
      break;
    case kPaste:
      f.CopyMotion();
      f.SpeedButtonPicClick(9);
      f.PasteMotion();
      break;
    case kReset:
      f.ButtonResetClick();
      break;
    case kDrop: {
      QStringList pictures;
      for (int k = 0; k < kSlotCount; ++k) pictures << Files::Get().Picture(kSlotCount - 1 - k);
      f.DropFiles(0, pictures);
      break;
    }
  }
}

const char* const kStepNames[] = {"bar", "model", "lcd size", "load", "swap", "paste", "reset", "drop 20"};

// Arguments: the kind of step, then 0 to time the undo or 1 to time the redo.
void BM_UndoRedo(benchmark::State& state) {
  Window w;
  const auto kind = static_cast<StepKind>(state.range(0));
  const bool redo = state.range(1) != 0;
  MakeStep(w, kind);
  QUndoStack& stack = w.form->UndoStack();
  if (!stack.canUndo()) {
    state.SkipWithError("the step made no change");
    return;
  }
  state.SetLabel(kStepNames[kind]);
  QElapsedTimer clock;
  for (auto _ : state) {
    if (redo) stack.undo();
    clock.start();
    redo ? stack.redo() : stack.undo();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (!redo) stack.redo();
  }
}

void UndoRedoArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"step", "redo"});
  for (int kind = kBar; kind <= kDrop; ++kind) {
    b->Args({kind, 0});
    b->Args({kind, 1});
  }
}

BENCHMARK(BM_UndoRedo)
    ->Apply(UndoRedoArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest);

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        fastest_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
    }
  }
  void PrintGoals() const {
    std::printf("\nOpening an animation file of 20 pictures of 255 x 255 against saving it (goal: <= 2):\n");
    for (const char* arg : {"horizontal:0", "horizontal:1"}) {
      const auto open = fastest_.find(std::string("BM_OpenAni/") + arg);
      const auto save = fastest_.find(std::string("BM_SaveAni/") + arg);
      if (open == fastest_.end() || save == fastest_.end() || save->second <= 0) continue;
      std::printf("  %-14s open %7.2f ms, save %7.2f ms: %5.2f x\n", arg[11] == '1' ? "horizontal" : "vertical",
                  open->second, save->second, open->second / save->second);
    }
    double slowest = 0;
    std::string which;
    for (const auto& [name, ms] : fastest_) {
      if (name.rfind("BM_UndoRedo", 0) == 0 && ms > slowest) {
        slowest = ms;
        which = name;
      }
    }
    std::printf("Slowest undo or redo on 20 pictures (goal: <= 16 ms): %.3f ms (%s)\n", slowest, which.c_str());
  }

 private:
  std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("pictures", "20 of 255 x 255");
  GoalReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGoals();
  benchmark::Shutdown();
  return 0;
}
