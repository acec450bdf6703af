// Speed of the picture encoders against the limit of copying the same bytes, and of the whole save path.
//
// Each encoder run turns 20 pictures of 255 x 255 (the most a file holds, at the largest size) into
// their blocks; the copy run memcpys as many bytes as the encoders write picture data. The ratios of
// the encoders to the copy are printed after the table.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "anifile/encoders.h"

namespace {

using namespace mirelo;

constexpr int kSide = 255;
constexpr int kPictures = kSlotCount;

std::vector<MonoImage> MakePictures() {
  std::mt19937 random(20);
  std::vector<MonoImage> pictures(kPictures);
  for (MonoImage& img : pictures) {
    img.Width = kSide;
    img.Height = kSide;
    img.Stride = MonoStride(kSide);
    img.Rows.resize(static_cast<std::size_t>(img.Stride) * kSide);
    for (std::uint8_t& b : img.Rows) b = static_cast<std::uint8_t>(random());
  }
  return pictures;
}

const std::vector<MonoImage>& Pictures() {
  static const std::vector<MonoImage> pictures = MakePictures();
  return pictures;
}

std::size_t DataBytes() { return kPictures * HorizontalDataSize(kSide, kSide); }

template <auto Encode>
void BM_Encode(benchmark::State& state) {
  const std::vector<MonoImage>& pictures = Pictures();
  const PictureSettings settings;
  std::vector<std::uint8_t> out;
  out.reserve(kPictures * (kBlockHeadSize + VerticalDataSize(kSide, kSide)));
  for (auto _ : state) {
    out.clear();
    for (const MonoImage& img : pictures) Encode(settings, PicSizeBytes{kSide, kSide}, img, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataBytes()));
}

void BM_EncodeVertical(benchmark::State& state) { BM_Encode<WriteVerticalPic>(state); }
void BM_EncodeHorizontal(benchmark::State& state) { BM_Encode<WriteHorizontalPic>(state); }

// The limit: the picture bytes copied as they are, one memcpy per picture.
void BM_CopyLimit(benchmark::State& state) {
  const std::vector<MonoImage>& pictures = Pictures();
  const std::size_t perPicture = HorizontalDataSize(kSide, kSide);
  std::vector<std::uint8_t> out(DataBytes());
  for (auto _ : state) {
    std::uint8_t* dst = out.data();
    for (const MonoImage& img : pictures) {
      std::memcpy(dst, img.Rows.data(), perPicture);
      dst += perPicture;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataBytes()));
}

// A shared machine makes single runs noisy; the fastest of several repetitions is the steadiest figure.
double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_CopyLimit)->Repetitions(9)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_EncodeHorizontal)->Repetitions(9)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_EncodeVertical)->Repetitions(9)->ComputeStatistics("min", Fastest);

// Keeps the fastest repetition of each benchmark so that the ratios can be printed once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void PrintRatios() const {
    const auto copy = times_.find("BM_CopyLimit");
    if (copy == times_.end() || copy->second <= 0) return;
    std::printf("\nRatio to the copy of %zu bytes (goal: horizontal <= 3, vertical <= 20):\n", DataBytes());
    for (const char* name : {"BM_EncodeHorizontal", "BM_EncodeVertical"}) {
      const auto it = times_.find(name);
      if (it != times_.end()) std::printf("  %-22s %6.2f x\n", name, it->second / copy->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colours only on a terminal, so that a saved report stays plain text.
  RatioReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
