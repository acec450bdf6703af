// The study player's steps against one 16 ms frame of the screen: a frame at 4x (7 ticks on), one tick back
// (from the checkpoint before it), and a jump anywhere on the position bar. The project is as heavy as the
// format allows: 20 slots, each a picture the size of the largest LCD crossing the LCD one pixel a tick
// from -250 to 250 without clearing, so every tick draws the whole picture over the frame before.
//   build/default/bench/bench_study

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "preview/study.h"

namespace {

struct Heavy {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirelo-bench-study";
  mirelo::AnimationProject project;
  mirelo::StudyPictures pictures;

  Heavy() {
    std::filesystem::create_directories(folder);
    project.LcdWidth = mirelo::kMaxLcdWidth;
    project.LcdHeight = mirelo::kMaxLcdHeight;
    for (int k = 0; k < mirelo::kSlotCount; ++k) {
      const std::filesystem::path file = folder / ("s" + std::to_string(k) + ".bmp");
      std::ofstream(file) << "x";
      project.SetSlotPicture(k, file, mirelo::kMaxLcdWidth, mirelo::kMaxLcdHeight);
      mirelo::PictureSettings& s = project.Settings[k];
      s.SetStartX(-250);
      s.SetEndX(250);
      s.MoveX = 1;
      s.MoveClear = 0;
      mirelo::MonoImage image;
      image.Width = mirelo::kMaxLcdWidth;
      image.Height = mirelo::kMaxLcdHeight;
      image.Stride = mirelo::MonoStride(image.Width);
      image.Rows.assign(static_cast<std::size_t>(image.Stride) * image.Height, 0);
      for (std::size_t i = 0; i < image.Rows.size(); ++i) image.Rows[i] = static_cast<std::uint8_t>(i * 37 + k);
      pictures[static_cast<std::size_t>(k)] = image;
    }
  }
  ~Heavy() { std::filesystem::remove_all(folder); }
};

Heavy& Project() {
  static Heavy heavy;
  return heavy;
}

// A frame shown at 4x: 16 ms of the screen are 6.4 of the device's ticks.
void BM_StudyFrameAt4x(benchmark::State& state) {
  mirelo::StudyRun run(Project().project, Project().pictures);
  std::int64_t tick = 0;
  for (auto _ : state) {
    tick = (tick + 7) % run.Length();
    benchmark::DoNotOptimize(run.FrameAt(tick).data());
  }
  state.counters["ticks"] = static_cast<double>(run.Length());
}
BENCHMARK(BM_StudyFrameAt4x)->Unit(benchmark::kMillisecond);

// One tick back, again and again from the end: each plays again from the checkpoint before it; the
// slowest of them is the figure that counts.
void BM_StudyStepBack(benchmark::State& state) {
  mirelo::StudyRun run(Project().project, Project().pictures);
  std::int64_t tick = run.Length() - 1;
  run.FrameAt(tick);
  double worst = 0;
  for (auto _ : state) {
    tick = tick > 0 ? tick - 1 : run.Length() - 1;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(run.FrameAt(tick).data());
    worst =
        std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_StudyStepBack)->Unit(benchmark::kMillisecond);

// A jump on the position bar, anywhere in the pass, once every tick has been seen.
void BM_StudyScrub(benchmark::State& state) {
  mirelo::StudyRun run(Project().project, Project().pictures);
  run.FrameAt(run.Length() - 1);
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int64_t> anywhere(0, run.Length() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(run.FrameAt(anywhere(random)).data());
}
BENCHMARK(BM_StudyScrub)->Unit(benchmark::kMillisecond);

// Reading the project again after an edit, up to the tick shown: the study follows every change.
void BM_StudyReload(benchmark::State& state) {
  for (auto _ : state) {
    mirelo::StudyRun run(Project().project, Project().pictures);
    benchmark::DoNotOptimize(run.FrameAt(run.Length() / 2).data());
  }
}
BENCHMARK(BM_StudyReload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
