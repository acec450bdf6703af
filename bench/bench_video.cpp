// Picking a video's frames: a 10-second 1280 x 720 H.264 clip (made by ffmpeg's command line when the
// bench starts), 20 frames picked evenly and at scene changes. Beside the time, the growth of the
// process's peak memory over the first run: one decoded frame is held at a time, whatever the clip's
// length, so it stays near a few frames' worth (a 1280 x 720 frame is 1.4 MB in 4:2:0, 3.7 MB as RGBA).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "document/video_frames.h"

namespace {

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

const QString& Clip() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString out = dir.filePath(QStringLiteral("clip.mp4"));
    QProcess::execute(QStringLiteral("ffmpeg"),
                      {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                       QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("testsrc2=size=1280x720:rate=30:duration=10"), QStringLiteral("-c:v"),
                       QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
                       QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), out});
    return out;
  }();
  return path;
}

void Pick(benchmark::State& state, mirelo::FramePick pick) {
  mirelo::VideoRequest request;
  request.Frames = 20;
  request.Pick = pick;
  const long before = PeakKb();
  long after = before;
  for (auto _ : state) {
    QString error;
    const std::optional<mirelo::DecodedPicture> picture = mirelo::DecodeVideoFrames(Clip(), request, nullptr, error);
    if (!picture) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    benchmark::DoNotOptimize(picture->Frames.data());
    after = std::max(after, PeakKb());
  }
  state.counters["peak_growth_MB"] = static_cast<double>(after - before) / 1024.0;
}

void BM_Video_Even720p10s(benchmark::State& state) { Pick(state, mirelo::FramePick::Even); }
void BM_Video_Scenes720p10s(benchmark::State& state) { Pick(state, mirelo::FramePick::Scenes); }

}  // namespace

BENCHMARK(BM_Video_Even720p10s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Video_Scenes720p10s)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Clip();  // made before any figure is taken
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
