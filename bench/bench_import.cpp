// The import dialog, timed offscreen: one step of a dragged slider (the threshold, brightness or
// contrast), or a new dither chosen, redraws the preview at once: the conversion of the decoded frame, the
// 1-bit picture handed to the preview and the preview painted at its zoom. The source is a photo-like
// PNG of 1024 x 768 as DecodePicture leaves it. Goal: each step within one frame, 16 ms, so the preview
// follows the slider.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <cstdio>

#include "app/dialogs/import_dialog.h"

namespace {

// A gradient with noise and a few shapes: every grey level used, no flat areas a dither could skip.
QString PhotoFile(const QTemporaryDir& dir) {
  QImage image(1024, 768, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient ramp(0, 0, 1024, 768);
  ramp.setColorAt(0, QColor(240, 220, 200));
  ramp.setColorAt(1, QColor(20, 30, 60));
  painter.fillRect(image.rect(), ramp);
  painter.setBrush(QColor(120, 20, 20));
  painter.drawEllipse(QRect(200, 150, 300, 300));
  painter.end();
  QRandomGenerator random(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int n = static_cast<int>(random.bounded(41)) - 20;
      row[x] = qRgb(std::clamp(qRed(row[x]) + n, 0, 255), std::clamp(qGreen(row[x]) + n, 0, 255),
                    std::clamp(qBlue(row[x]) + n, 0, 255));
    }
  }
  const QString path = dir.filePath(QStringLiteral("photo.png"));
  image.save(path);
  return path;
}

struct Fixture {
  QTemporaryDir dir;
  ImportSources sources;
  Fixture() {
    const QString path = PhotoFile(dir);
    QString error;
    sources.push_back({path, *mirelo::DecodePicture(path, error)});
  }
};

Fixture& Get() {
  static Fixture fixture;
  return fixture;
}

// state.range(0): the dither (0 none, 1 Floyd-Steinberg, 2 Atkinson, 3 ordered); state.range(1): the
// slider moved (0 threshold, 1 brightness, 2 contrast).
void BM_SliderStep(benchmark::State& state) {
  ImportPictureDialog dialog(nullptr, Get().sources, QSize(159, 96));
  dialog.show();
  QApplication::processEvents();
  dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxDither"))->setCurrentIndex(static_cast<int>(state.range(0)));
  const char* names[] = {"SliderThreshold", "SliderBrightness", "SliderContrast"};
  auto* slider = dialog.findChild<QSlider*>(QString::fromLatin1(names[state.range(1)]));
  auto* preview = dialog.findChild<QWidget*>(QStringLiteral("ImportPreview"));
  slider->setSliderDown(true);
  int value = slider->value();
  int step = 1;
  for (auto _ : state) {
    if (value + step > slider->maximum() || value + step < slider->minimum()) step = -step;
    value += step;
    slider->setSliderPosition(value);
    preview->repaint();
  }
  slider->setSliderDown(false);
}
// The threshold decides only without a dither.
BENCHMARK(BM_SliderStep)
    ->Args({0, 0})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}})
    ->ArgNames({"dither", "slider"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's complaint at every dialog shown would bury the table.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints"))) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
