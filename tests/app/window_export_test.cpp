// Export GIF and WebP from the window: the same file `mirelo-ani render` makes of the same project, the scale
// and the passes asked for, and nothing left behind when the export is cancelled or cannot be made; and the
// LCD's current frame to the clipboard.

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <thread>

#include "app/dialogs/gif_export_dialog.h"
#include "app/views/lcd_studio.h"
#include "app/views/study_driver.h"
#include "document/apng_writer.h"
#include "document/webp_writer.h"
#include "window_fixture.h"

Q_DECLARE_METATYPE(ExportFormat)

namespace {

bool Cross(int x, int y) { return x == y || x + y == 11; }

// Two pictures that move, an LCD of the model's or of its own, the loop count given.
void Compose(TestWindow& w, const QTemporaryDir& dir, int times, int lcdWidth) {
  w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("x.bmp"), MakeBmp(12, 12, Cross))
                        << WriteFile(dir, QStringLiteral("y.bmp"), MakeBmp(30, 6, Cross));
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  w.c()->ComboBoxAniVer->setCurrentIndex(1);
  w.p()->ScrollBarWidth->setValue(lcdWidth);
  QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
  w.c()->ScrollBarStartX->setValue(-12);
  w.c()->ScrollBarEndX->setValue(44);  // eight steps of 7: a move must land on its end
  w.c()->ScrollBarMoveX->setValue(7);
  w.c()->ScrollBarDelay->setValue(35);
  QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
  w.c()->ScrollBarStartY->setValue(70);
  w.c()->ScrollBarEndY->setValue(10);
  w.c()->ScrollBarMoveY->setValue(6);
  QTest::mouseClick(w.c()->RadioButtonDispClearYes, Qt::LeftButton);
  w.c()->ScrollBarTimes->setValue(times);
}

QByteArray Render(const QStringList& args) {
  QProcess render;
  render.start(QStringLiteral(MIRELO_ANI_BINARY), QStringList{QStringLiteral("render")} + args);
  if (!render.waitForFinished(60000) || render.exitCode() != 0) return render.readAllStandardError();
  return {};
}

}  // namespace

class WindowExportTest : public QObject {
  Q_OBJECT

 private slots:
  void export_project_givesTheFileRenderGives_data() {
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("lcdWidth");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("passes");
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("endless, two passes, scale 3") << 255 << 130 << 3 << 2 << ExportFormat::Gif;
    QTest::newRow("two loops of its own") << 2 << 130 << 1 << 1 << ExportFormat::Gif;
    QTest::newRow("an LCD of its own, scale 8") << 255 << 77 << 8 << 1 << ExportFormat::Gif;
    if (mirelo::WebpAvailable()) {
      QTest::newRow("WebP, endless, two passes, scale 3") << 255 << 130 << 3 << 2 << ExportFormat::Webp;
      QTest::newRow("WebP, two loops of its own") << 2 << 130 << 1 << 1 << ExportFormat::Webp;
    }
    if (mirelo::ApngAvailable()) {
      QTest::newRow("APNG, endless, two passes, scale 3") << 255 << 130 << 3 << 2 << ExportFormat::Apng;
      QTest::newRow("APNG, two loops of its own") << 2 << 130 << 1 << 1 << ExportFormat::Apng;
    }
  }

  void export_project_givesTheFileRenderGives() {
    QFETCH(int, times);
    QFETCH(int, lcdWidth);
    QFETCH(int, scale);
    QFETCH(int, passes);
    QFETCH(ExportFormat, format);
    const QString suffix = format == ExportFormat::Webp   ? QStringLiteral("webp")
                           : format == ExportFormat::Apng ? QStringLiteral("apng")
                                                          : QStringLiteral("gif");
    QTemporaryDir dir;
    TestWindow w;
    Compose(w, dir, times, lcdWidth);
    const QString project = dir.filePath(QStringLiteral("p.json"));
    w.dialogs.SaveProjectAnswers << project;
    w.form->Action(EditorCommand::SaveProject)->trigger();

    const QString gif = dir.filePath(QStringLiteral("window.") + suffix);
    w.dialogs.GifAnswer = GifExportChoice{gif, scale, passes, format};
    w.form->Action(EditorCommand::ExportGif)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList{});
    QCOMPARE(w.dialogs.ProposedGif, dir.filePath(QStringLiteral("p.gif")));
    QCOMPARE(w.dialogs.GifEndless, times == 255);

    const QString rendered = dir.filePath(QStringLiteral("render.") + suffix);
    QStringList args = {project,
                        QStringLiteral("-o"),
                        rendered,
                        QStringLiteral("--scale"),
                        QString::number(scale),
                        QStringLiteral("--lcd"),
                        QStringLiteral("%1x64").arg(lcdWidth)};
    if (times == 255) args << QStringLiteral("--loops") << QString::number(passes);
    QCOMPARE(Render(args), QByteArray());
    const QByteArray bytes = ReadFile(gif);
    QVERIFY(bytes.startsWith(format == ExportFormat::Webp   ? "RIFF"
                             : format == ExportFormat::Apng ? "\x89PNG"
                                                            : "GIF89a"));
    QCOMPARE(bytes, ReadFile(rendered));
    QVERIFY(!w.form->isWindowModified());  // exporting changes nothing
  }

  void export_cancelledWhileRunning_leavesNoFile() {
    QTemporaryDir dir;
    TestWindow w;
    Compose(w, dir, 255, 130);
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    w.dialogs.GifAnswer = GifExportChoice{dir.filePath(QStringLiteral("out.gif")), 2, 1};
    w.dialogs.CancelWork = true;
    w.form->Action(EditorCommand::ExportGif)->trigger();
    QCOMPARE(w.dialogs.WorkRuns, 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(w.dialogs.Messages.isEmpty());
  }

  void export_nothingToPlayOrDialogCancelled_writesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    w.form->Action(EditorCommand::ExportGif)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("没有载入单色位图！")});
    QCOMPARE(w.dialogs.WorkRuns, 0);
    Compose(w, dir, 3, 100);
    w.form->Action(EditorCommand::ExportGif)->trigger();  // no answer: the dialog is cancelled
    QCOMPARE(w.dialogs.WorkRuns, 0);
    QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.gif")}).isEmpty());
  }

  void export_lcdOfNoWidth_saysWhyAndWritesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    Compose(w, dir, 3, 0);
    w.dialogs.GifAnswer = GifExportChoice{dir.filePath(QStringLiteral("out.gif")), 1, 1};
    w.form->Action(EditorCommand::ExportGif)->trigger();
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY(w.dialogs.Messages.first().startsWith(QStringLiteral("无法导出 GIF：")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out.gif"))));
  }

  void export_moveThatNeverArrives_writesWhatWasPlayedAndSaysSo() {
    QTemporaryDir dir;
    TestWindow w;
    Compose(w, dir, 255, 1);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    w.c()->ScrollBarMoveX->setValue(5);  // from -12 by 5 never lands on 44
    const QString gif = dir.filePath(QStringLiteral("out.gif"));
    w.dialogs.GifAnswer = GifExportChoice{gif, 1, 1};
    w.form->Action(EditorCommand::ExportGif)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("有图片的移动永远到不了终点，GIF 只含前 20000 步。")});
    QVERIFY(ReadFile(gif).startsWith("GIF89a"));
  }

  // The real progress dialog: the work runs on while the window stays painted, a cancel reaches it, and
  // the call returns only once the work has ended.
  void progressDialog_cancelledByTheUser_waitsForTheWorkAndSaysSo() {
    QtUiDialogs real;
    QWidget parent;
    std::atomic<bool> ended{false};
    QTimer::singleShot(500, [] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QProgressDialog*>(top) || !top->isVisible()) continue;
        if (auto* cancel = top->findChild<QPushButton*>()) cancel->click();
      }
    });
    const bool done = real.RunCancellable(&parent, QStringLiteral("…"), [&](const std::atomic<bool>& cancelled) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!cancelled && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ended = true;
    });
    QVERIFY(!done);
    QVERIFY(ended);
    QVERIFY(real.RunCancellable(&parent, QStringLiteral("…"), [](const std::atomic<bool>&) {}));
  }

  // Quitting the program ends every event loop, the progress dialog's too: the work is then told to stop
  // rather than waited out, so the quit is not held up by it.
  void progressDialog_programQuitsMidWork_stopsTheWork() {
    QtUiDialogs real;
    QWidget parent;
    std::optional<bool> done;
    bool toldToStop = false;
    QTimer::singleShot(0, [&] {
      done = real.RunCancellable(&parent, QStringLiteral("…"), [&](const std::atomic<bool>& cancelled) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!cancelled && std::chrono::steady_clock::now() < limit)
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        toldToStop = cancelled;
      });
    });
    QTimer::singleShot(100, qApp, &QCoreApplication::quit);
    qApp->exec();
    QCOMPARE(done, std::optional<bool>(false));
    QVERIFY(toldToStop);
  }

  // A build without libwebp (or FFmpeg) says so in the window's words and writes nothing.
  void export_formatNotInThisBuild_saysSo_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("message");
    if (!mirelo::WebpAvailable())
      QTest::newRow("WebP") << ExportFormat::Webp
                            << QStringLiteral("这个版本的 mirelo 不能导出 WebP：构建时没有 libwebp。");
    if (!mirelo::ApngAvailable())
      QTest::newRow("APNG") << ExportFormat::Apng
                            << QStringLiteral("这个版本的 mirelo 不能导出 APNG：构建时没有 FFmpeg。");
    if (mirelo::WebpAvailable() && mirelo::ApngAvailable()) QTest::newRow("every format is in this build");
  }
  void export_formatNotInThisBuild_saysSo() {
    if (mirelo::WebpAvailable() && mirelo::ApngAvailable()) QSKIP("this build writes every format");
    QFETCH(ExportFormat, format);
    QFETCH(QString, message);
    QTemporaryDir dir;
    TestWindow w;
    Compose(w, dir, 255, 130);
    const QString out = dir.filePath(QStringLiteral("out.x"));
    w.dialogs.GifAnswer = GifExportChoice{out, 1, 1, format};
    w.form->Action(EditorCommand::ExportGif)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList{message});
    QCOMPARE(w.dialogs.WorkRuns, 0);
    QVERIFY(!QFileInfo::exists(out));
  }

  // The real dialog: choosing WebP gives the file WebP's suffix, GIF gives it back, and the choice says so.
  void exportDialog_formatChosen_followsInTheFileName() {
    // An absolute folder as the system spells it (with its drive on Windows).
    const QDir folder(QDir::tempPath());
    const auto at = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    GifExportDialog dialog(nullptr, at("boot.gif"), true);
    auto* format = dialog.findChild<QComboBox*>(QStringLiteral("ExportFormat"));
    auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("GifPath"));
    QVERIFY(format && path);
    QCOMPARE(dialog.Choice().Format, ExportFormat::Gif);
    format->setCurrentIndex(1);
    QCOMPARE(path->text(), at("boot.webp"));
    QCOMPARE(dialog.Choice().Format, ExportFormat::Webp);
    path->setText(at("other.name"));  // a name of the user's own is left as it is
    format->setCurrentIndex(0);
    QCOMPARE(path->text(), at("other.name"));
    path->setText(at("x.WEBP"));
    QCOMPARE(dialog.Choice().Path, at("x.WEBP"));
    format->setCurrentIndex(1);
    format->setCurrentIndex(2);
    QCOMPARE(path->text(), at("x.apng"));
    QCOMPARE(dialog.Choice().Format, ExportFormat::Apng);
    format->setCurrentIndex(0);
    QCOMPARE(path->text(), at("x.gif"));
  }

  // The LCD's current frame as a picture on the clipboard: the still picture, then the preview's frame
  // where it stands, each of the LCD's size and two colours; from the enlarged view by its key too.
  void copyFrame_stillAndPlaying_putsTheLcdOnTheClipboard() {
    QTemporaryDir dir;
    TestWindow w;
    Compose(w, dir, 255, 130);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    QAction* copy = w.form->Action(EditorCommand::CopyFrame);
    QVERIFY(copy->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)));
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    const auto lcdOf = [&w] {
      QImage lcd(w.project().LcdWidth, w.project().LcdHeight, QImage::Format_RGB32);
      for (int y = 0; y < lcd.height(); ++y)
        for (int x = 0; x < lcd.width(); ++x) lcd.setPixel(x, y, w.LcdDark(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      return lcd;
    };
    const auto onClipboard = [] { return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32); };
    const QImage still = onClipboard();
    QCOMPARE(still.size(), QSize(130, 64));
    QCOMPARE(still, lcdOf());
    QVERIFY(w.LcdDark(0, 0));  // the still picture: the cross from the LCD's origin

    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    w.RunAniTimer();
    w.NextStep();
    w.NextStep();
    copy->trigger();
    QCOMPARE(onClipboard(), lcdOf());
    QVERIFY(onClipboard() != still);  // the first picture on its way in from x = -12
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);

    // The enlarged view takes the window's key; while its study player is on, its frame is the one copied.
    w.form->ShowStudio();
    QVERIFY(w.form->findChild<LcdStudio*>()->actions().contains(copy));
    StudyDriver& study = w.form->Study();
    study.PlayFrom(0);
    study.PlayOrPause(0);  // paused
    for (int tick = 0; tick < 3; ++tick) study.Step(1, 0);
    QVERIFY(study.Active());
    copy->trigger();
    QCOMPARE(onClipboard(), study.FrameImage().copy(0, 0, 130, 64));
    QVERIFY(onClipboard() != still);
  }

  void exportShortcut_isCtrlE() {
    TestWindow w;
    QVERIFY(w.form->Action(EditorCommand::ExportGif)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_E)));
  }
};

QTEST_MAIN(WindowExportTest)
#include "window_export_test.moc"
