// A video into the window through the real video dialog: the range, the count (at most the free slots)
// and the pick chosen there fill consecutive slots with the frames' holds, in one undo step; a cancel
// leaves everything as it was, and a damaged video is refused with its reason.

#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "app/dialogs/import_dialog.h"
#include "app/texts/import_texts.h"
#include "document/video_frames.h"
#include "support/videos.h"
#include "window_fixture.h"

namespace {

using mirelo::testing_support::MakeVideo;
using mirelo::testing_support::RampLevels;
using mirelo::testing_support::VideoFormats;

// Finds a widget at any depth below the parent by its object name. A wrong name or type ends the
// run at once, so callers can use the result without a null check.
template <typename T>
T* Child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) qFatal("no child %s", name);
  return child;
}

// Sorted by name, so that the result can be compared with a list written in order.
QStringList Files(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

// Three scenes of a second's tenths: 7 black-ish, 7 light, 6 grey frames.
std::vector<int> Scenes() {
  // Each resize keeps what is there and fills up to the new total: frames 0 to 6 get 40, 7 to 13
  // get 200 and 14 to 19 get 120.
  std::vector<int> levels(7, 40);
  levels.resize(14, 200);
  levels.resize(20, 120);
  return levels;
}

}  // namespace

class WindowVideoTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test calls this before each test and data row, so a skip here covers them all.
  void init() {
    if (!mirelo::VideoSupported()) QSKIP("built without FFmpeg");
  }

  void importVideo_rangeCountAndPick_fillConsecutiveSlotsWithTheirHolds_data() {
    QTest::addColumn<std::vector<int>>("levels");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("scenes");
    QTest::addColumn<QList<int>>("holds");
    // Five frames share the second from 0.5 to 1.5, so each stands for 0.2 s, a hold of 20
    // hundredths.
    QTest::newRow("evenly over a second")
        << RampLevels(20) << 0.5 << 1.5 << 5 << false << QList<int>{20, 20, 20, 20, 20};
    // The 20 frames last two seconds, a tenth each, so scenes of 7, 7 and 6 frames give holds of
    // 70, 70 and 60.
    QTest::newRow("at scene changes") << Scenes() << 0.0 << 2.0 << 3 << true << QList<int>{70, 70, 60};
  }
  void importVideo_rangeCountAndPick_fillConsecutiveSlotsWithTheirHolds() {
    QFETCH(std::vector<int>, levels);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, frames);
    QFETCH(bool, scenes);
    QFETCH(QList<int>, holds);
    QTemporaryDir dir;
    QTemporaryDir out;
    const QString video = dir.filePath(QStringLiteral("clip.mp4"));
    // MakeVideo gives back the reason for a failure, or an empty string when the file was written.
    const QString failed = MakeVideo(video, levels, 32, 24, 10, VideoFormats().front().Encoder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    TestWindow w;
    // Starting at index 14 of 20 slots leaves room for 6 frames, which bounds the count in the
    // dialog.
    QTest::mouseClick(w.p()->SpeedButtonPic[14], Qt::LeftButton);
    const int steps = w.form->UndoStack().count();
    int maximum = 0;
    // Runs while the import action is being triggered, so the captured locals are still alive. The
    // maximum is read before the count is set.
    w.dialogs.VideoDialogSteps = [&](VideoImportDialog& d) {
      maximum = Child<QSpinBox>(d, "SpinBoxVideoFrames")->maximum();
      Child<QDoubleSpinBox>(d, "SpinBoxVideoFrom")->setValue(from);
      Child<QDoubleSpinBox>(d, "SpinBoxVideoTo")->setValue(to);
      Child<QSpinBox>(d, "SpinBoxVideoFrames")->setValue(frames);
      // The other row leaves the pick untouched and expects Even, so it also checks the dialog's
      // preset.
      if (scenes) QTest::mouseClick(Child<QRadioButton>(d, "RadioPickScenes"), Qt::LeftButton);
    };
    // The answers are queued before the trigger because the whole import, with all its dialogs,
    // runs inside that call.
    w.dialogs.ImportAnswers << QStringList{video};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SetFolderAnswers << out.path();
    w.form->Action(EditorCommand::ImportPicture)->trigger();

    QCOMPARE(w.dialogs.Messages, QStringList());
    QCOMPARE(w.dialogs.VideoRoom, 6);  // slots 15 to 20
    QCOMPARE(maximum, 6);
    QCOMPARE(w.dialogs.ConvertFramesShown, frames);
    QStringList names;
    // The fixed 0 before the number is enough because at most 6 frames fit.
    for (int i = 1; i <= frames; ++i) names << QStringLiteral("clip-0%1.bmp").arg(i);
    QCOMPARE(Files(out), names);
    for (int i = 0; i < frames; ++i) {
      const mirelo::PictureSettings& s = w.project().Settings[14 + i];
      QCOMPARE(mirelo::FromFsPath(w.project().PicFile[14 + i]), out.filePath(names[i]));
      QCOMPARE(static_cast<int>(s.Delay()), holds[i]);
      // A frame of a video must not move sideways, so its end equals its start.
      QCOMPARE(s.EndXValue(), s.StartXValue());
      // Kept so that the frame can be converted again: the video, its pick and the frame's place in it.
      const std::optional<mirelo::PictureOrigin>& origin = w.form->Document().Origin(14 + i);
      QVERIFY(origin && origin->Kind == mirelo::OriginKind::Video);
      QCOMPARE(origin->Source, video);
      QCOMPARE(origin->Frame, i);
      QCOMPARE(origin->Video.Frames, frames);
      QCOMPARE(origin->Video.Pick, scenes ? mirelo::FramePick::Scenes : mirelo::FramePick::Even);
    }
    // The slot after the last frame, index 19 or 17 in the two rows, must stay empty.
    QVERIFY(!w.project().IsSlotUsed(14 + frames));
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    w.form->Action(EditorCommand::Undo)->trigger();
    // Looks at all six slots, beyond those filled, after a single undo.
    for (int i = 14; i < 20; ++i) QVERIFY(!w.project().IsSlotUsed(i));
  }

  void importVideo_cancelledOrRefused_changesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("video dialog cancelled") << QStringLiteral("dialog");
    QTest::newRow("range that ends before it starts") << QStringLiteral("empty range");
    QTest::newRow("reading cancelled") << QStringLiteral("work");
    QTest::newRow("damaged video") << QStringLiteral("damaged");
  }
  void importVideo_cancelledOrRefused_changesNothing() {
    QFETCH(QString, how);
    QTemporaryDir dir;
    QTemporaryDir out;
    QString video = dir.filePath(QStringLiteral("clip.mp4"));
    const QString failed = MakeVideo(video, RampLevels(20), 32, 24, 10, VideoFormats().front().Encoder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // Keeps the first third of the file. The message expected below shows that the moov atom,
    // which an MP4 reader needs, went with the rest.
    if (how == u"damaged") {
      QFile in(video);
      QVERIFY(in.open(QIODevice::ReadOnly));
      const QByteArray bytes = in.readAll();
      video = WriteFile(dir, QStringLiteral("cut.mp4"), bytes.left(bytes.size() / 3));
    }
    TestWindow w;
    // The cancelled dialog is the row that sets no steps. For the other rows the steps are set but
    // return at once, except for the range that ends before it starts.
    if (how != u"dialog") {
      w.dialogs.VideoDialogSteps = [&](VideoImportDialog& d) {
        if (how != u"empty range") return;
        Child<QDoubleSpinBox>(d, "SpinBoxVideoFrom")->setValue(1.5);
        Child<QDoubleSpinBox>(d, "SpinBoxVideoTo")->setValue(0.5);
      };
    }
    // Cancels only while the frames are being read, after the video dialog was accepted.
    w.dialogs.CancelWork = how == u"work";
    w.dialogs.ImportAnswers << QStringList{video};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SetFolderAnswers << out.path();
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    if (how == u"damaged") {
      QCOMPARE(
          w.dialogs.Messages,
          QStringList{ImportRefusedMessage(
              video, QStringLiteral("not a video mirelo reads (MP4, MOV, WebM, Matroska or AVI): Invalid data found "
                                    "when processing input (moov atom not found)"))});
      // The room is still -1, so the video was refused before its dialog was asked for.
      QCOMPARE(w.dialogs.VideoRoom, -1);
    } else {
      QCOMPARE(w.dialogs.Messages, QStringList());
    }
    // The same end for all four rows: no file written, no slot filled and no undo step.
    QCOMPARE(Files(out), QStringList());
    QVERIFY(!w.project().IsSlotUsed(0));
    QCOMPARE(w.form->UndoStack().count(), 0);
  }
};

// Supplies main and the application object; the moc output below is needed because the class lives
// in this source file.
QTEST_MAIN(WindowVideoTest)
#include "window_video_test.moc"
