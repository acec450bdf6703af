// Fitting a run into a length (preview/run_fit.h) must answer within one 16 ms frame of the window, since
// the dialog's OK runs it on the window's thread. The worst project: all 20 slots with long diagonal moves
// (each step pair of the format tried on both axes, each path traced to time it) and holds to share out.
//
//   build/default/bench/bench_run_fit                  (best from a Release build)

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "preview/run_fit.h"

namespace {

using namespace mirelo;

// 20 slots whose pictures exist (a slot is used while its file is there), moving far along both axes.
struct Project {
  std::filesystem::path Folder;
  AnimationProject P;

  explicit Project(bool straight) {
    Folder = std::filesystem::temp_directory_path() / ("mirelo-bench-fit-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(Folder);
    for (int k = 0; k < kSlotCount; ++k) {
      const std::filesystem::path file = Folder / ("p" + std::to_string(k) + ".bmp");
      std::ofstream(file) << "BM";
      P.SetSlotPicture(k, file, 16, 16);
      PictureSettings& s = P.Settings[k];
      s.SetStartX(-240);
      s.SetEndX(240);  // 480 pixels in steps of 1: the longest paths
      s.SetStartY(straight ? -240 : -120);
      s.SetEndY(straight ? 240 : 120);
      s.MoveX = 1;
      s.MoveY = straight ? 1 : 2;  // the other shape: y arrives first and swings
      s.SetDelay(static_cast<std::uint16_t>(10 + 7 * k));
    }
    P.Header.Times = 3;
  }
  ~Project() {
    std::error_code ec;
    std::filesystem::remove_all(Folder, ec);
  }
};

void BM_FitRun(benchmark::State& state) {
  const Project project(state.range(0) != 0);
  const std::int64_t before = LengthToFit(project.P).Ms;
  // Halving speeds the moves up (many candidate steps), tripling slows them down.
  const std::int64_t target = state.range(1) == 0 ? before / 2 : before * 3;
  for (auto _ : state) {
    RunFit fit = FitRun(project.P, target);
    benchmark::DoNotOptimize(fit);
  }
  state.counters["run_ms"] = double(before);
}
BENCHMARK(BM_FitRun)
    ->ArgNames({"straight", "longer"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
