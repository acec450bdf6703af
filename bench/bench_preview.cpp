// Runs the real window offscreen with a move that never arrives and reports how many steps were drawn
// against the changes of the clock's hundredths, and the CPU time the process used per wall second.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "app/window/form_mirelo.h"
#include "bench_dialogs.h"
#include "support/mono_bmp.h"

namespace {

QByteArray SquareBmp(int side) {
  const std::vector<std::uint8_t> b = mirelo::fixtures::MonoBmp(side, side, [](int, int) { return true; });
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;

  QTemporaryDir dir;
  BenchDialogs dialogs;
  dialogs.picture = dir.filePath(QStringLiteral("square.bmp"));
  QFile f(dialogs.picture);
  f.open(QIODevice::WriteOnly);
  f.write(SquareBmp(64));
  f.close();

  // Settings and the recovery file stay in the scratch folder.
  WindowSetup setup;
  setup.SettingsFile = dir.filePath(QStringLiteral("mirelo.ini"));
  setup.DataFolder = dir.filePath(QStringLiteral("data"));
  TFormMirelo form(dialogs, PreviewTiming{}, std::move(setup));
  form.show();
  form.ButtonLoadAniClick();
  form.SpeedButtonPicClick(0);
  // 0 to 10 in steps of 4 swings around the end for ever.
  form.Configs()->ScrollBarEndX->setValue(10);
  form.Configs()->ScrollBarMoveX->setValue(4);
  form.ButtonPreViewAniClick();

  // Measure once the first picture is moving.
  qint64 frames0 = 0;
  qint64 ms0 = 0;
  double cpu0 = 0;
  QElapsedTimer wall;
  QTimer::singleShot(500, [&] {
    frames0 = form.Preview().FramesDrawn();
    ms0 = QDateTime::currentMSecsSinceEpoch();
    cpu0 = CpuSeconds();
    wall.start();
    QTimer::singleShot(seconds * 1000, [&] {
      const qint64 frames = form.Preview().FramesDrawn() - frames0;
      const qint64 ms1 = QDateTime::currentMSecsSinceEpoch();
      const qint64 changes = ms1 / 10 - ms0 / 10;
      const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
      const double cpu = CpuSeconds() - cpu0;
      std::printf("span            %.3f s\n", wallSeconds);
      std::printf("steps drawn     %lld (%.1f per second)\n", static_cast<long long>(frames), frames / wallSeconds);
      std::printf("hundredths      %lld changes\n", static_cast<long long>(changes));
      std::printf("steps/changes   %.2f %%\n", 100.0 * static_cast<double>(frames) / static_cast<double>(changes));
      std::printf("CPU             %.2f %% of one core\n", 100.0 * cpu / wallSeconds);
      app.quit();
    });
  });
  return app.exec();
}
