// Speed of the picture encoders against the limit of copying the same bytes, and of the whole save path.
//
// Each encoder run turns 20 pictures of 255 x 255 (the most a file holds, at the largest size) into
// their blocks; the copy run memcpys as many bytes as the encoders write picture data. The ratios of
// the encoders to the copy are printed after the table.
//
// The save path writes the same 20 pictures as BMP files into a temporary folder once, then each run
// builds the animation file from them (reading every file again, as a save does) and writes it
// atomically: a temporary file in the target's folder, renamed over the target. Run with and without
// fsync, since that is what a disk makes of the write.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "anifile/ani_file.h"
#include "anifile/encoders.h"
#include "support/mono_bmp.h"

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

namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes, bool sync) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (sync) ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

// A temporary file beside the target, then a rename: a reader sees the old file or the new, never half.
bool WriteAtomically(const fs::path& target, const std::vector<std::uint8_t>& bytes, bool sync) {
  std::string temp = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  ::close(fd);
  if (!WriteFile(temp, bytes, sync) || std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::vector<std::uint8_t> BmpBytes(const MonoImage& img) { return mirelo::fixtures::MonoBmp(img); }

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "mirelo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() { fs::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

bool WritePictureFiles(const fs::path& folder, AnimationProject& project) {
  for (int k = 0; k < kPictures; ++k) {
    const fs::path path = folder / ("picture" + std::to_string(k + 1) + ".bmp");
    if (!WriteFile(path, BmpBytes(Pictures()[k]), false)) return false;
    project.SetSlotPicture(k, path, kSide, kSide);
  }
  return true;
}

void BM_WritePictureFiles(benchmark::State& state) {
  const TempFolder folder;
  AnimationProject project;
  for (auto _ : state) {
    if (!WritePictureFiles(folder.path(), project)) state.SkipWithError("cannot write the picture files");
  }
}

// Arguments: horizontal (0 or 1), fsync (0 or 1).
void BM_SavePath(benchmark::State& state) {
  const TempFolder folder;
  AnimationProject project;
  if (!WritePictureFiles(folder.path(), project)) {
    state.SkipWithError("cannot write the picture files");
    return;
  }
  const BuildChoices choices{0, state.range(0) != 0, kEndlessTimes, "bench.ani"};
  const bool sync = state.range(1) != 0;
  const fs::path target = folder.path() / choices.FileName;
  std::size_t fileSize = 0;
  for (auto _ : state) {
    const BuildResult built = BuildAniFile(project, choices);
    if (built.Error != BuildError::None || !WriteAtomically(target, built.Bytes, sync)) {
      state.SkipWithError("the save failed");
      break;
    }
    fileSize = built.Bytes.size();
  }
  state.counters["file_bytes"] = static_cast<double>(fileSize);
}

BENCHMARK(BM_WritePictureFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavePath)
    ->ArgNames({"horizontal", "fsync"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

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
