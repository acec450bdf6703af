// Motion presets and marquee text through the real window: the preset dialog shows the path, the slots it
// takes against those free and its time before anything changes; applying is one undo step, the timeline
// marks the group, and the group is edited again as a whole. Marquee text comes from the text picture
// dialog as one step.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QtTest>

#include "app/dialogs/text_picture_dialog.h"
#include "app/texts/language.h"
#include "app/views/timeline_panel.h"
#include "app/widgets/mono_preview.h"
#include "window_fixture.h"

namespace {

// Column 0 is dark in every row, so no row of a test picture is blank. Row 1, for example, has
// dark pixels at x = 0, 3, 8 and 13 of 16, since 3 + 2 * 1 = 5.
bool Mark(int x, int y) { return (x + 2 * y) % 5 == 0 || x == 0; }

// A 16 x 10 picture in slot 1 resting at (60, 40) and another in slot 2, slot 1 current.
void LoadTwo(TestWindow& w, const QTemporaryDir& dir) {
  // The two answers are queued in the order of the two load clicks below, so logo.bmp goes to slot
  // index 0 and next.bmp to index 1.
  w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("logo.bmp"), MakeBmp(16, 10, Mark))
                        << WriteFile(dir, QStringLiteral("next.bmp"), MakeBmp(8, 8, Mark));
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
  QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  // The scroll bars edit the current slot, so slot 0 has to be selected again before they move.
  // These edits are undo steps of their own, which is why the tests count steps relative to what
  // this function leaves behind.
  QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
  w.c()->ScrollBarStartX->setValue(60);
  w.c()->ScrollBarStartY->setValue(40);
}

// The name without its folder, since the folder is a temporary one that differs from run to run.
// The slot is a zero-based index used unchecked, so callers keep it inside the project's picture
// array.
QString FileOf(TestWindow& w, int slot) { return QFileInfo(FromFsPath(w.project().PicFile[slot])).fileName(); }

// Sets the dialog as a user would, finding its controls by object name; a renamed control gives a
// null pointer here. Ticks are units of 10 ms, so 80 ticks are 0.80 s.
void Choose(MotionPresetDialog& d, mirelo::MotionPreset preset, mirelo::Side side, int ticks, int distance) {
  auto* presets = d.findChild<QComboBox*>(QStringLiteral("ComboBoxPreset"));
  // Looked up by the enum value stored with the entry, not by position or text, so this works in
  // both languages and in any order of entries.
  presets->setCurrentIndex(presets->findData(static_cast<int>(preset)));
  auto* sides = d.findChild<QComboBox*>(QStringLiteral("ComboBoxPresetSide"));
  sides->setCurrentIndex(sides->findData(static_cast<int>(side)));
  // The numbers come after the two choices, so they stand whatever choosing a preset or side does
  // to them. A spin box clamps a value outside its range.
  d.findChild<QSpinBox*>(QStringLiteral("SpinBoxPresetTicks"))->setValue(ticks);
  d.findChild<QSpinBox*>(QStringLiteral("SpinBoxPresetDistance"))->setValue(distance);
}

// Returns the text by value, so a test can keep it after the dialog has closed.
QString LabelText(QWidget& d, const char* name) { return d.findChild<QLabel*>(QString::fromLatin1(name))->text(); }

}  // namespace

// Qt Test runs each private slot as a test of its own. The tests share no members: each makes its
// own window or dialog, so they can run alone or in any order.
class WindowPresetsTest : public QObject {
  Q_OBJECT

 private slots:
  void preset_fromTheMenu_showsThePlanAndAppliesOneStep() {
    QTemporaryDir dir;
    TestWindow w;
    LoadTwo(w, dir);
    // Taken after the loading, so that undoing the preset alone must lead back to exactly this
    // state.
    const mirelo::ProjectState before = w.form->State();
    const int steps = w.form->UndoStack().count();
    QString cost, duration;
    bool pathShown = false;
    // The callback has to be in place before the action is triggered, because the dialog runs it
    // while open. It only collects values; the checks follow outside, where a failing QVERIFY
    // leaves the whole test and not just the lambda.
    w.dialogs.PresetDialogSteps = [&](MotionPresetDialog& d) {
      Choose(d, mirelo::MotionPreset::Bounce, mirelo::Side::Top, 80, 30);
      cost = LabelText(d, "LabelPresetCost");
      duration = LabelText(d, "LabelPresetDuration");
      pathShown = !d.findChild<QLabel*>(QStringLiteral("LabelPresetPath"))->pixmap().isNull();
    };
    w.form->Action(EditorCommand::MotionPreset)->trigger();
    QVERIFY(pathShown);
    QVERIFY2(cost.contains(QStringLiteral("可用 19 个")), qPrintable(cost));  // slot 1's own and the 18 empty
    QVERIFY2(duration.contains(QStringLiteral("80 个 10 毫秒（0.80 秒）")), qPrintable(duration));
    // However many slots the preset fills, it is a single step on the stack.
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    QCOMPARE(w.form->UndoStack().undoText(), QStringLiteral("运动预设"));
    const auto& groups = w.form->Document().Groups();
    QCOMPARE(groups.size(), std::size_t{1});
    // The number of slots is the plan's own choice, so it is read from the group rather than
    // written into the test.
    const int n = groups[0].Count;
    QVERIFY(n > 1);
    // The group's slots 0 to n - 1 all show the same file, and the picture that was in slot 1 has
    // moved up to slot n instead of being overwritten.
    for (int k = 0; k < n; ++k) QCOMPARE(FileOf(w, k), QStringLiteral("logo.bmp"));
    QCOMPARE(FileOf(w, n), QStringLiteral("next.bmp"));
    QCOMPARE(w.project().Settings[n - 1].EndXValue(), 60);  // comes to rest where the slot ended
    QCOMPARE(w.project().Settings[n - 1].EndYValue(), 40);
    // The slot rested at y = 40 and the distance is 30 from the top, so the motion begins at 40 -
    // 30 = 10.
    QCOMPARE(w.project().Settings[0].StartYValue(), 10);  // 30 pixels above

    w.form->Action(EditorCommand::ShowTimeline)->trigger();
    TimelinePanel* timeline = w.form->Timeline();
    // The group's first tile carries the preset's name after its number, and its last tile gives
    // the group's size in the tooltip. Tile n is the neighbour, which belongs to no group and so
    // has no tooltip.
    QCOMPARE(timeline->Tile(0)->Number->text(), QStringLiteral("1 · 弹跳"));
    QVERIFY(timeline->Tile(n - 1)->Number->toolTip().contains(QStringLiteral("共 %1 张").arg(n)));
    QVERIFY(timeline->Tile(n)->Number->toolTip().isEmpty());

    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(w.form->State() == before);
    // The same panel is still open here, so this also checks that undo refreshes its labels.
    QCOMPARE(timeline->Tile(0)->Number->text(), QStringLiteral("1"));
  }

  void preset_onASlotOfAGroup_editsTheGroupsTimeAndDistance() {
    QTemporaryDir dir;
    TestWindow w;
    LoadTwo(w, dir);
    // The first dialog makes the group with 60 ticks and 40 pixels; the second one, further down,
    // must start from these values.
    w.dialogs.PresetDialogSteps = [](MotionPresetDialog& d) {
      Choose(d, mirelo::MotionPreset::EaseInOut, mirelo::Side::Left, 60, 40);
    };
    w.form->Action(EditorCommand::MotionPreset)->trigger();
    const int first = w.form->Document().Groups()[0].Count;
    // The group's last slot is selected, to show that the edit reaches the whole group from a slot
    // other than the one it was made on.
    QTest::mouseClick(w.p()->SpeedButtonPic[first - 1], Qt::LeftButton);
    // Preset and side are left untouched, so what the dialog opened with is what gets applied.
    w.dialogs.PresetDialogSteps = [](MotionPresetDialog& d) {
      d.findChild<QSpinBox*>(QStringLiteral("SpinBoxPresetTicks"))->setValue(150);
      d.findChild<QSpinBox*>(QStringLiteral("SpinBoxPresetDistance"))->setValue(100);
    };
    const int steps = w.form->UndoStack().count();
    w.form->Action(EditorCommand::MotionPreset)->trigger();
    // The dialog began from the group: its preset, side, time and distance.
    QVERIFY(w.dialogs.ProposedPreset);
    // ProposedPreset holds what the dialog was opened with, so the old 60 and 40 are expected here
    // and not the 150 and 100 entered by the callback.
    QCOMPARE(w.dialogs.ProposedPreset->Preset, mirelo::MotionPreset::EaseInOut);
    QCOMPARE(w.dialogs.ProposedPreset->Ticks, 60);
    QCOMPARE(w.dialogs.ProposedPreset->Distance, 40);
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    const auto& groups = w.form->Document().Groups();
    // Still one group: the edit replaces the old one instead of adding a second beside it.
    QCOMPARE(groups.size(), std::size_t{1});
    QCOMPARE(groups[0].DurationTicks, 150);
    QCOMPARE(groups[0].Distance, 100);
    const int n = groups[0].Count;
    // The resting place stays at x = 60 and the new distance is 100 from the left, so the start is
    // 60 - 100 = -40.
    QCOMPARE(w.project().Settings[0].StartXValue(), -40);
    QCOMPARE(w.project().Settings[n - 1].EndXValue(), 60);
    // The count may differ from the first plan's. The neighbour must sit directly behind the new
    // group with an empty slot after it, so no slot of the old plan is left over and none is
    // doubled.
    QCOMPARE(FileOf(w, n), QStringLiteral("next.bmp"));
    QVERIFY(w.project().PicFile[n + 1].empty());
    // The last slot of the group was selected before the edit; afterwards the first one is.
    QCOMPARE(w.project().CurrentPic, 0);
  }

  void timeline_doubleClickOnAGroupTile_editsTheGroup() {
    QTemporaryDir dir;
    TestWindow w;
    LoadTwo(w, dir);
    w.dialogs.PresetDialogSteps = [](MotionPresetDialog& d) {
      Choose(d, mirelo::MotionPreset::Shake, mirelo::Side::Left, 40, 4);
    };
    w.form->Action(EditorCommand::MotionPreset)->trigger();
    const int n = w.form->Document().Groups()[0].Count;
    w.form->Action(EditorCommand::ShowTimeline)->trigger();
    TimelinePanel* timeline = w.form->Timeline();
    // Making the group has already filled this in. Without the reset, the check that a double
    // click on the ungrouped tile opens nothing would fail.
    w.dialogs.ProposedPreset.reset();
    w.dialogs.PresetDialogSteps = [](MotionPresetDialog& d) {
      d.findChild<QSpinBox*>(QStringLiteral("SpinBoxPresetDistance"))->setValue(8);
    };
    QTest::mouseDClick(timeline->Tile(n), Qt::LeftButton);  // the other picture: no group
    QVERIFY(!w.dialogs.ProposedPreset);
    // The last tile stands for the whole group here too: the dialog proposes the group's preset,
    // and the new distance of 8 replaces the 4 it was made with.
    QTest::mouseDClick(timeline->Tile(n - 1), Qt::LeftButton);
    QVERIFY(w.dialogs.ProposedPreset);
    QCOMPARE(w.dialogs.ProposedPreset->Preset, mirelo::MotionPreset::Shake);
    QCOMPARE(w.form->Document().Groups()[0].Distance, 8);
  }

  void preset_onAnEmptySlot_saysSoAndChangesNothing() {
    TestWindow w;
    // QFAIL returns from the lambda alone, but the failure is recorded against the test all the
    // same.
    w.dialogs.PresetDialogSteps = [](MotionPresetDialog&) { QFAIL("no dialog for an empty slot"); };
    w.form->Action(EditorCommand::MotionPreset)->trigger();
    // The one message takes the place of the dialog, and the undo stack of the fresh window stays
    // empty.
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QCOMPARE(w.form->UndoStack().count(), 0);
  }

  void presetDialog_impossible_disablesApplyAndSaysWhy() {
    QTemporaryDir dir;
    TestWindow w;
    LoadTwo(w, dir);
    QString why;
    w.dialogs.PresetDialogSteps = [&](MotionPresetDialog& d) {
      // 200 pixels in 2 ticks is over the limit of 32 a tick that the label names; at that limit
      // 200 pixels need at least 7 ticks.
      Choose(d, mirelo::MotionPreset::SlideIn, mirelo::Side::Left, 2, 200);  // 100 pixels a tick
      why = LabelText(d, "LabelPresetDeviation");
    };
    w.form->Action(EditorCommand::MotionPreset)->trigger();
    QVERIFY2(why.contains(QStringLiteral("每 10 毫秒最多 32 像素")), qPrintable(why));
    // The top of the undo stack is still the last scroll bar edit made by LoadTwo, so the refused
    // preset has pushed nothing.
    QCOMPARE(w.form->UndoStack().undoText(), QStringLiteral("移动起点"));
    QVERIFY(w.form->Document().Groups().empty());
  }

  void marquee_fromTheTextDialog_fillsConsecutiveSlotsInOneStep() {
    QTemporaryDir dir;
    TestWindow w;
    LoadTwo(w, dir);
    mirelo::TextPictureSettings text;
    // The text must be wider than one picture may be, or there would be nothing to spread over
    // several slots.
    text.Text = QStringLiteral("开机动画滚动字幕 marquee text wider than any picture may be");
    text.Family = DefaultTextFamily();
    text.PixelSize = 16;
    text.MarqueeSpeed = 3;
    w.dialogs.TextAnswers << text;
    // The name given here is a pattern for the files: band.bmp becomes band-01.bmp and so on, one
    // for each piece.
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("band.bmp"));
    const int steps = w.form->UndoStack().count();
    const mirelo::ProjectState before = w.form->State();
    w.form->Action(EditorCommand::TextPicture)->trigger();
    // Joined into the failure text, so an unexpected message box shows its reason in the test log.
    QVERIFY2(w.dialogs.Messages.isEmpty(), qPrintable(w.dialogs.Messages.join(u'\n')));
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    QCOMPARE(w.form->UndoStack().undoText(), QStringLiteral("滚动字幕"));
    // Counts the pieces from slot 0 up to the first file with another name. The check below that
    // this is next.bmp shows that the pieces took the place of logo.bmp and pushed the neighbour
    // along.
    int n = 0;
    while (FileOf(w, n).startsWith(QStringLiteral("band-"))) ++n;
    QVERIFY(n >= 2);
    QCOMPARE(FileOf(w, 0), QStringLiteral("band-01.bmp"));
    QCOMPARE(FileOf(w, n), QStringLiteral("next.bmp"));
    for (int k = 0; k < n; ++k) {
      QVERIFY(w.project().PicSize[k].Width <= mirelo::kMaxPictureSide);
      const mirelo::PictureSettings& s = w.project().Settings[k];
      // A slot that stands still along X has no step to compare, so the speed is checked just
      // where start and end differ. The cast gives QCOMPARE two values of type int.
      if (s.StartXValue() != s.EndXValue()) QCOMPARE(int(s.MoveX), 3);
    }
    // A single undo must bring back both loaded pictures and their settings.
    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(w.form->State() == before);
  }

  void textDialog_marquee_showsTheWholeBandAndWhatItCosts() {
    // The dialog is tested without a window, so nothing is saved or put into a slot; only its
    // settings, preview and label count.
    TextPictureDialog d(nullptr, QSize(160, 96));
    d.findChild<QPlainTextEdit*>(QStringLiteral("TextEditLines"))
        ->setPlainText(QStringLiteral("一行比 LCD 宽得多的文字 a line far wider than the LCD and any picture"));
    d.findChild<QSpinBox*>(QStringLiteral("SpinBoxPixelSize"))->setValue(16);
    auto* marquee = d.findChild<QCheckBox*>(QStringLiteral("CheckBoxMarquee"));
    auto* speed = d.findChild<QSpinBox*>(QStringLiteral("SpinBoxMarqueeSpeed"));
    // Until the box is ticked the speed cannot be edited and the settings report 0, which stands
    // for no marquee.
    QVERIFY(!speed->isEnabled());
    QCOMPARE(d.Settings().MarqueeSpeed, 0);
    marquee->setChecked(true);
    speed->setValue(4);
    QCOMPARE(d.Settings().MarqueeSpeed, 4);
    // A marquee is a band of its own width, so the settings do not ask for a picture of the LCD's
    // size.
    QVERIFY(!d.Settings().Lcd);
    const QImage shown = d.findChild<MonoPreview*>()->Picture();
    // The preview holds the band in one piece, before it is cut: it is wider than a single picture
    // may be.
    QVERIFY(shown.width() > mirelo::kMaxPictureSide);
    const QString label = LabelText(d, "LabelResult");
    QVERIFY2(label.contains(QStringLiteral("张图片")), qPrintable(label));
  }

  // A project with a preset and a marquee, saved: `mirelo-ani build` of its project file (groups and all)
  // makes the bytes the window saved.
  void savedPresetAndMarquee_buildOfTheProjectFile_givesTheSameBytes() {
    QTemporaryDir dir;
    TestWindow w;
    LoadTwo(w, dir);
    w.c()->ComboBoxAniVer->setCurrentIndex(1);
    w.dialogs.PresetDialogSteps = [](MotionPresetDialog& d) {
      Choose(d, mirelo::MotionPreset::SlideIn, mirelo::Side::Right, 60, 0);
    };
    w.form->Action(EditorCommand::MotionPreset)->trigger();
    // With a group of 3, for example, slots 0 to 2 are the group, slot 3 is next.bmp and slot 4 is
    // the first empty one, so the marquee neither replaces nor splits anything.
    const int after = w.form->Document().Groups()[0].Count + 1;  // past the other picture
    QTest::mouseClick(w.p()->SpeedButtonPic[after], Qt::LeftButton);
    mirelo::TextPictureSettings text;
    text.Text = QStringLiteral("开机 marquee text that is wider than the LCD of the model");
    text.Family = DefaultTextFamily();
    text.MarqueeSpeed = 2;
    w.dialogs.TextAnswers << text;
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("band.bmp"));
    w.form->Action(EditorCommand::TextPicture)->trigger();
    // The slot after the first piece holds a piece as well, so the marquee really spans several
    // slots.
    QVERIFY(FileOf(w, after + 1).startsWith(QStringLiteral("band-")));
    const QString project = dir.filePath(QStringLiteral("boot.json"));
    const QString ani = dir.filePath(QStringLiteral("boot.ani"));
    QVERIFY(w.form->Document().SaveProject(project).Ok());
    QVERIFY(w.form->Document().SaveAnimation(ani).Ok());
    // Makes sure that the groups are in the file, so that the build below has to cope with them.
    QVERIFY(ReadFile(project).contains("\"groups\""));
    // The build writes into a folder of its own. In the same folder it would overwrite boot.ani,
    // and the comparison would read one file twice.
    QDir().mkpath(dir.filePath(QStringLiteral("c")));
    QProcess build;
    build.start(QStringLiteral(MIRELO_ANI_BINARY),
                {QStringLiteral("build"), project, QStringLiteral("-o"), dir.filePath(QStringLiteral("c/boot.ani"))});
    // False when the program cannot be started or runs longer than 30 seconds; the exit code means
    // something only after this has succeeded.
    QVERIFY(build.waitForFinished(30000));
    QCOMPARE(build.exitCode(), 0);
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("c/boot.ani"))), ReadFile(ani));
  }

  // Pictures of the preset dialog and of the marquee's dialog in both languages, when MIRELO_SHOTS names a
  // folder for them.
  void shots() {
    // An unset variable and an empty one both skip the test, so an ordinary run writes no
    // pictures.
    const QString folder = qEnvironmentVariable("MIRELO_SHOTS");
    if (folder.isEmpty()) QSKIP("MIRELO_SHOTS names no folder");
    for (const UiLanguage language : {UiLanguage::Chinese, UiLanguage::English}) {
      // The language is installed before the window and dialogs are made, so that they are built
      // with its texts.
      QVERIFY(InstallTranslations(language));
      const QString tag = language == UiLanguage::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
      QTemporaryDir dir;
      TestWindow w;
      LoadTwo(w, dir);
      w.dialogs.PresetDialogSteps = [&](MotionPresetDialog& d) {
        Choose(d, mirelo::MotionPreset::Bounce, mirelo::Side::Top, 100, 36);
        d.adjustSize();
        QVERIFY(d.grab().save(folder + QStringLiteral("/preset-dialog-%1.png").arg(tag)));
      };
      w.form->Action(EditorCommand::MotionPreset)->trigger();
      w.form->Action(EditorCommand::ShowTimeline)->trigger();
      // The timeline has just been added to the window, so the size is adjusted before the grab to
      // give it room.
      w.form->adjustSize();
      QVERIFY(w.form->grab().save(folder + QStringLiteral("/preset-timeline-%1.png").arg(tag)));
      TextPictureDialog text(nullptr, QSize(160, 96));
      text.findChild<QPlainTextEdit*>(QStringLiteral("TextEditLines"))
          ->setPlainText(QStringLiteral("欢迎使用电子词典 Welcome to your dictionary"));
      text.findChild<QSpinBox*>(QStringLiteral("SpinBoxPixelSize"))->setValue(16);
      text.findChild<QCheckBox*>(QStringLiteral("CheckBoxMarquee"))->setChecked(true);
      text.adjustSize();
      QVERIFY(text.grab().save(folder + QStringLiteral("/marquee-dialog-%1.png").arg(tag)));
      // The marquee playing in the window's preview, halfway across.
      TestWindow m;
      m.c()->ComboBoxAniVer->setCurrentIndex(1);
      m.dialogs.TextAnswers << text.Settings();
      m.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("band.bmp"));
      m.form->Action(EditorCommand::TextPicture)->trigger();
      QTest::mouseClick(m.p()->ButtonPreViewAni, Qt::LeftButton);
      m.RunAniTimer();
      // Advances whichever timer is armed, the step timer first, as a move runs on it and the
      // holds run on the other. When both are idle, the remaining rounds do nothing.
      for (int k = 0; k < 120; ++k) {
        if (m.stepTimer->active) {
          m.NextStep();
        } else if (m.aniTimer->active) {
          m.RunAniTimer();
        }
      }
      QVERIFY(m.form->grab().save(folder + QStringLiteral("/marquee-playing-%1.png").arg(tag)));
    }
    // The texts compared in the other tests are Chinese, so English must not stay installed.
    InstallTranslations(UiLanguage::Chinese);
  }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(WindowPresetsTest)
#include "window_presets_test.moc"
