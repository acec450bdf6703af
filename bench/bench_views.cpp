// The window's views against bare Qt programs doing the same drawing, one mode per run so each process is
// measured alone (bench/views_vs_bare.sh runs them side by side and prints the ratios):
//
//   bench_views bare SECONDS          a bare window repainting the LCD every 10 ms
//   bench_views bare-zoomed SECONDS   the same, and a second window drawing it zoomed 8 times
//   bench_views mirelo SECONDS        the window playing a preview, the enlarged view at zoom 8 and the
//                                     timeline open
//   bench_views start-bare            a bare QMainWindow with a menu bar and a Chinese label, up to its
//                                     first expose, then it quits
//   bench_views start-mirelo          the window up to its first expose, then it quits
//
// The play modes print the CPU the process used per wall second, as a percentage of one core; the start
// modes the time from main to the first expose and the peak resident memory then.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <functional>

#include "app/views/lcd_studio.h"
#include "app/window/form_mirelo.h"
#include "bench_dialogs.h"
#include "support/mono_bmp.h"

namespace {

constexpr int kLcdWidth = 159;
constexpr int kLcdHeight = 96;
constexpr int kZoom = 8;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The LCD with a square moving across it, as the preview draws a picture moving.
class BareLcd : public QWidget {
 public:
  explicit BareLcd(int zoom) : zoom_(zoom), image_(kLcdWidth, kLcdHeight, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kLcdWidth * zoom, kLcdHeight * zoom);
  }
  void Step(int x) {
    image_.fill(Qt::white);
    QPainter p(&image_);
    p.fillRect(x % kLcdWidth, 16, 64, 64, Qt::black);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.drawImage(QRect(0, 0, kLcdWidth * zoom_, kLcdHeight * zoom_), image_);
    (void)event;
  }

 private:
  int zoom_;
  QImage image_;
};

int Measure(QApplication& app, int seconds, const std::function<qint64()>& frames = {}) {
  double cpu0 = 0;
  qint64 frames0 = 0;
  QElapsedTimer wall;
  QTimer::singleShot(500, [&] {
    cpu0 = CpuSeconds();
    if (frames) frames0 = frames();
    wall.start();
    QTimer::singleShot(seconds * 1000, [&] {
      const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
      std::printf("CPU %.2f %% of one core\n", 100.0 * (CpuSeconds() - cpu0) / wallSeconds);
      if (frames) std::printf("frames %.1f per second\n", static_cast<double>(frames() - frames0) / wallSeconds);
      app.quit();
    });
  });
  return app.exec();
}

// Since main began: both start modes run this same program, so what they load before main is the same.
QElapsedTimer& SinceMain() {
  static QElapsedTimer timer;
  return timer;
}

// The process's peak resident memory so far, from the kernel's count.
long PeakKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return 0;
}

// At the window's first expose: the time since main and the peak memory, then it quits.
class QuitOnExpose : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && !done_) {
      done_ = true;
      std::printf("up %.2f ms, peak %ld kB\n", static_cast<double>(SinceMain().nsecsElapsed()) / 1e6, PeakKilobytes());
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return false;
  }

 private:
  bool done_ = false;
};

int Bare(QApplication& app, int seconds, bool zoomed) {
  BareLcd lcd(1);
  lcd.show();
  std::unique_ptr<BareLcd> big;
  if (zoomed) {
    big = std::make_unique<BareLcd>(kZoom);
    big->show();
  }
  int x = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++x;
    lcd.Step(x);
    if (big) big->Step(x);
  });
  tick.start(10);
  return Measure(app, seconds);
}

int Mirelo(QApplication& app, int seconds) {
  QTemporaryDir dir;
  BenchDialogs dialogs;
  dialogs.picture = dir.filePath(QStringLiteral("square.bmp"));
  QFile f(dialogs.picture);
  f.open(QIODevice::WriteOnly);
  const std::vector<std::uint8_t> bmp = mirelo::fixtures::MonoBmp(64, 64, [](int, int) { return true; });
  f.write(reinterpret_cast<const char*>(bmp.data()), static_cast<qint64>(bmp.size()));
  f.close();
  WindowSetup setup;
  setup.SettingsFile = dir.filePath(QStringLiteral("mirelo.ini"));
  setup.DataFolder = dir.filePath(QStringLiteral("data"));
  TFormMirelo form(dialogs, PreviewTiming{}, std::move(setup));
  form.show();
  form.ButtonLoadAniClick();
  form.SpeedButtonPicClick(0);
  form.Pictures()->ScrollBarWidth->setValue(kLcdWidth);
  form.Pictures()->ScrollBarHeight->setValue(kLcdHeight);
  // 0 to 10 in steps of 4 swings around the end for ever.
  form.Configs()->ScrollBarEndX->setValue(10);
  form.Configs()->ScrollBarMoveX->setValue(4);
  form.Action(EditorCommand::ShowTimeline)->trigger();
  form.ShowStudio();
  form.Studio()->SetZoom(kZoom);
  form.Studio()->resize(form.Studio()->sizeHint());
  form.ButtonPreViewAniClick();
  return Measure(app, seconds, [&form] { return form.Preview().FramesDrawn(); });
}

int StartBare(QApplication& app) {
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("文件(&F)"));
  window.setCentralWidget(new QLabel(QStringLiteral("启动动画")));
  QuitOnExpose quit;
  window.show();
  window.windowHandle()->installEventFilter(&quit);
  return app.exec();
}

int StartMirelo(QApplication& app) {
  QtUiDialogs dialogs;
  TFormMirelo form(dialogs);
  QuitOnExpose quit;
  form.show();
  form.windowHandle()->installEventFilter(&quit);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  SinceMain().start();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("mirelo");
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
  if (mode == QStringLiteral("bare")) return Bare(app, seconds, false);
  if (mode == QStringLiteral("bare-zoomed")) return Bare(app, seconds, true);
  if (mode == QStringLiteral("start-bare")) return StartBare(app);
  if (mode == QStringLiteral("start-mirelo")) return StartMirelo(app);
  return Mirelo(app, seconds);
}
