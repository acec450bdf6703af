// Every method at the LCD's size (159 x 96) and at the largest picture (255 x 255), from a frame already
// sized; and the gallery as the import dialog makes it for a 159 x 96 LCD, from a decoded photo.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "document/dither_gallery.h"

namespace {

mirelo::DecodedPicture Photo(int width, int height) {
  std::mt19937 random(3);
  std::normal_distribution<double> noise(0, 10);
  mirelo::GreyImage g;
  g.Width = width;
  g.Height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double v = 128 + 90 * std::sin(x / 53.0) * std::cos(y / 37.0) + noise(random);
      g.Levels.push_back(static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)));
    }
  }
  mirelo::DecodedPicture p;
  p.Size = QSize(width, height);
  mirelo::DecodedFrame f;
  f.AutoThreshold = mirelo::OtsuThreshold(g);
  f.Grey = std::move(g);
  p.Frames.push_back(std::move(f));
  return p;
}

void Method(benchmark::State& state) {
  const auto method = static_cast<mirelo::Dither>(state.range(0));
  const int side = static_cast<int>(state.range(1));
  const mirelo::DecodedPicture p = Photo(side == 96 ? 159 : 255, side);
  mirelo::ConvertSettings s;
  QString error;
  const mirelo::PreparedFrame frame = *mirelo::PrepareFrame(p, 0, s, error);
  mirelo::MapOf(mirelo::Dither::BlueNoise);  // the map is made once, on first use
  for (auto _ : state) benchmark::DoNotOptimize(mirelo::FinishFrame(frame, s, method));
  state.SetLabel(std::string(mirelo::DitherInfoOf(method).Name));
}

void Methods(benchmark::internal::Benchmark* b) {
  for (const mirelo::DitherInfo& d : mirelo::Dithers()) {
    for (const int side : {96, 255}) b->Args({static_cast<int>(d.Method), side});
  }
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(Method)->Apply(Methods);

// The dialog's frames are decoded at up to twice the largest result a side; the gallery fits them to the LCD.
void Gallery(benchmark::State& state) {
  const mirelo::DecodedPicture p = Photo(510, 340);
  mirelo::ConvertSettings s;
  s.Size = mirelo::SizeMode::Fit;
  s.Box = QSize(159, 96);
  QString error;
  mirelo::MapOf(mirelo::Dither::BlueNoise);
  for (auto _ : state) benchmark::DoNotOptimize(mirelo::MakeGallery(p, 0, s, error));
}
BENCHMARK(Gallery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
