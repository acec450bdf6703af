// Speed of the picture conversion: the redraw the import dialog runs on every change of a setting, and the
// decoding it runs once when a file is opened.
//
// Redraw: a decoded picture of 1024 x 768 (photo-like: a gradient with noise) scaled to the LCD's
// 159 x 96, toned, made two-tone by each method and packed; the goal is 5 ms, so that a dragged slider
// keeps up with the screen. The same from a 1024 x 768 PNG as DecodePicture leaves it (already shrunk to
// what the largest result needs).
//
// Decode: JPEG and PNG photos of 1024 x 768 and 6000 x 4000, written into a temporary folder at start.
//
// Stop: how long a reading goes on once told to stop (a cancel in the import dialog), for a large picture
// of each decoder's path; the reading is told 20 ms after it starts, and the time reported is what it took
// past that. The goal is a frame or two (under 40 ms); WebP's reader decodes the whole file it took in one
// read, so it ends only with its decoding.
// Run from a Release build: bench_convert [--benchmark_filter=Redraw].

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>

#include "document/picture_convert.h"

namespace {

using namespace mirelo;

QImage Photo(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(5);
  std::uniform_int_distribution<int> noise(-24, 24);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int base = 255 * x / width;
      row[x] = qRgb(std::clamp(base + noise(random), 0, 255), std::clamp(255 * y / height + noise(random), 0, 255),
                    std::clamp(255 - base + noise(random), 0, 255));
    }
  }
  return image;
}

DecodedPicture FullSource() {
  DecodedPicture p;
  p.Size = QSize(1024, 768);
  DecodedFrame f;
  f.Grey = GreyLevels(Photo(1024, 768));
  f.AutoThreshold = OtsuThreshold(f.Grey);
  p.Frames.push_back(std::move(f));
  return p;
}

// Photos written once for the whole run.
QString Folder() {
  static const QTemporaryDir dir;
  return dir.path();
}

QString PhotoFile(int width, int height, const char* format, bool interlaced = false) {
  static std::map<std::string, QString> made;
  const std::string key = std::to_string(width) + "x" + std::to_string(height) + (interlaced ? "i." : ".") + format;
  if (!made.contains(key)) {
    const QString path = Folder() + QStringLiteral("/") + QString::fromStdString(key);
    QImageWriter writer(path, format);
    writer.setQuality(90);
    if (interlaced) writer.setProgressiveScanWrite(true);  // Qt's PNG writer: Adam7
    if (!writer.write(Photo(width, height))) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    made[key] = path;
  }
  return made[key];
}

ConvertSettings ToTheLcd(Dither method) {
  ConvertSettings s;
  s.Size = SizeMode::Fit;
  s.Box = QSize(159, 96);
  s.Method = method;
  s.Contrast = 10;
  return s;
}

void Redraw(benchmark::State& state, const DecodedPicture& picture) {
  const ConvertSettings settings = ToTheLcd(static_cast<Dither>(state.range(0)));
  QString error;
  for (auto _ : state) {
    std::optional<MonoImage> m = ConvertFrame(picture, 0, settings, error);
    benchmark::DoNotOptimize(m);
  }
}

void BM_RedrawFrom1024x768(benchmark::State& state) {
  static const DecodedPicture picture = FullSource();
  Redraw(state, picture);
}

void BM_RedrawFromDecodedPng(benchmark::State& state) {
  QString error;
  static const DecodedPicture picture = *DecodePicture(PhotoFile(1024, 768, "png"), error);
  Redraw(state, picture);
}

void BM_Decode(benchmark::State& state, int width, int height, const char* format) {
  const QString path = PhotoFile(width, height, format);
  QString error;
  for (auto _ : state) {
    std::optional<DecodedPicture> p = DecodePicture(path, error);
    if (!p) state.SkipWithError(qPrintable(error));
    benchmark::DoNotOptimize(p);
  }
}

void BM_Stop(benchmark::State& state, int width, int height, const char* format, bool interlaced) {
  const QString path = PhotoFile(width, height, format, interlaced);
  QString error;
  using Clock = std::chrono::steady_clock;
  constexpr auto kAfter = std::chrono::milliseconds(20);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::optional<DecodedPicture> p = DecodePicture(path, error, [&] { return Clock::now() - start >= kAfter; });
    const std::chrono::duration<double> past = Clock::now() - start - kAfter;
    if (p) state.SkipWithError("read to its end before the stop");
    state.SetIterationTime(std::max(0.0, past.count()));
  }
}

// 0 none, 1 Floyd-Steinberg, 2 Atkinson, 3 ordered.
BENCHMARK(BM_RedrawFrom1024x768)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFromDecodedPng)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, jpeg1024x768, 1024, 768, "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, png1024x768, 1024, 768, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, jpeg6000x4000, 6000, 4000, "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, png6000x4000, 6000, 4000, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stop, png6000x4000, 6000, 4000, "png", false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stop, pngInterlaced5000x4000, 5000, 4000, "png", true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stop, jpegScaled6000x4000, 6000, 4000, "jpg", false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stop, jpegProgressive6000x4000, 6000, 4000, "jpg", true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stop, bmp5000x4000, 5000, 4000, "bmp", false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stop, tiff5000x4000, 5000, 4000, "tiff", false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stop, webp5000x4000, 5000, 4000, "webp", false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the image plug-ins
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
