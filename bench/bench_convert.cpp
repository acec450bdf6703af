// Speed of the picture conversion: the redraw the import dialog runs on every change of a setting, and the
// decoding it runs once when a file is opened.
//
// Redraw: a decoded picture of 1024 x 768 (photo-like: a gradient with noise) scaled to the LCD's
// 159 x 96, toned, made two-tone by each method and packed; the goal is 5 ms, so that a dragged slider
// keeps up with the screen. The same from a 1024 x 768 PNG as DecodePicture leaves it (already shrunk to
// what the largest result needs).
//
// Decode: JPEG and PNG photos of 1024 x 768 and 6000 x 4000, written into a temporary folder at start.
// Run from a Release build: bench_convert [--benchmark_filter=Redraw].

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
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

QString PhotoFile(int width, int height, const char* format) {
  static std::map<std::string, QString> made;
  const std::string key = std::to_string(width) + "x" + std::to_string(height) + "." + format;
  if (!made.contains(key)) {
    const QString path = Folder() + QStringLiteral("/") + QString::fromStdString(key);
    if (!Photo(width, height).save(path, format, 90)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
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

// 0 none, 1 Floyd-Steinberg, 2 Atkinson, 3 ordered.
BENCHMARK(BM_RedrawFrom1024x768)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFromDecodedPng)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, jpeg1024x768, 1024, 768, "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, png1024x768, 1024, 768, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, jpeg6000x4000, 6000, 4000, "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, png6000x4000, 6000, 4000, "png")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the image plug-ins
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
