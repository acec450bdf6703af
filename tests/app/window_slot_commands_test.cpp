// Clearing, swapping, copying and pasting slots from the edit menu and the slot buttons' context menu, and
// what dropping pictures, a project or a slot button on a slot button does.

#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include "window_fixture.h"

namespace {

// The pattern depends on the column alone; the tests tell pictures apart by file name and width,
// not by their pixels.
bool Stripes(int x, int) { return x % 3 == 0; }

QString Picture(const QTemporaryDir& dir, const QString& name, int width = 9, int height = 7) {
  return WriteFile(dir, name, MakeBmp(width, height, Stripes));
}

// Pictures in slots 1 .. count (0-based 0 .. count - 1), slot k moving k + 1 pixels a step along X.
void LoadSlots(TestWindow& w, const QTemporaryDir& dir, int count) {
  for (int k = 0; k < count; ++k) {
    // No slot is chosen here: a load moves the current slot on, so in a fresh window the pictures
    // fill slots 0, 1, 2 and so on. Slot k's picture is 9 + k wide, which shows later where it
    // went.
    w.dialogs.OpenAnswers << Picture(dir, QStringLiteral("s%1.bmp").arg(k), 9 + k, 7);
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
  }
  for (int k = 0; k < count; ++k) {
    // The loads have left another slot current, so each one is chosen again before its step is
    // set.
    QTest::mouseClick(w.p()->SpeedButtonPic[k], Qt::LeftButton);
    w.c()->ScrollBarMoveX->setValue(k + 1);
  }
}

void Drop(QWidget* target, const QMimeData& data) {
  // The centre matters for a slot button: a slot dropped there swaps with it, while near an edge
  // it would be inserted between two.
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // A widget has to accept the enter event before Qt would send it a drop. A failure here leaves
  // this helper but not the test that called it.
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

void DropFiles(QWidget* target, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  // Local file URLs are the form in which a file manager hands over dragged files.
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  data.setUrls(urls);
  Drop(target, data);
}

QString FileOf(TestWindow& w, int slot) { return FromFsPath(w.project().PicFile[slot]); }

}  // namespace

// Slots are counted from 0 in the code and from 1 in what the user sees, so the last of the 20 is
// index 19. Each test has its own folder and window and can run alone.
class WindowSlotCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void swap_withNextAndPrevious_exchangesTheSlotsAndFollowsThePicture() {
    QTemporaryDir dir;
    TestWindow w;
    LoadSlots(w, dir, 3);
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    // The first slot has no previous one to swap with.
    QVERIFY(!w.form->Action(EditorCommand::SwapPrevious)->isEnabled());
    const QString first = FileOf(w, 0);
    const QString second = FileOf(w, 1);
    // The preview is started so that the swap happens while it runs; the caption is checked right
    // after.
    QTest::mouseClick(w.p()->ButtonPreViewAni, Qt::LeftButton);
    w.form->Action(EditorCommand::SwapNext)->trigger();
    QCOMPARE(w.Caption(), QStringLiteral("播放动画"));
    QCOMPARE(FileOf(w, 1), first);
    QCOMPARE(FileOf(w, 0), second);
    // Settings travel with the picture: slot 0 had a step of 1 and slot 1 a step of 2, and the
    // width of 10 now in slot 0 is 9 + 1 from slot 1.
    QCOMPARE(w.project().Settings[1].MoveX, 1);
    QCOMPARE(w.project().Settings[0].MoveX, 2);
    QCOMPARE(w.project().PicSize[0].Width, 10);
    // The selection follows the picture rather than the slot number, so the same command repeated
    // carries one picture along the row.
    QCOMPARE(w.project().CurrentPic, 1);
    QVERIFY(w.p()->SpeedButtonPic[1]->isChecked());
    QCOMPARE(w.c()->ScrollBarMoveX->value(), 1);
    w.form->Action(EditorCommand::SwapNext)->trigger();  // the picture moves on
    QCOMPARE(FileOf(w, 2), first);
    QCOMPARE(w.project().CurrentPic, 2);
    w.form->Action(EditorCommand::SwapPrevious)->trigger();
    QCOMPARE(FileOf(w, 1), first);
    QTest::mouseClick(w.p()->SpeedButtonPic[19], Qt::LeftButton);
    QVERIFY(!w.form->Action(EditorCommand::SwapNext)->isEnabled());
    QVERIFY(w.dialogs.Messages.isEmpty());
  }

  void clear_usedSlot_emptiesItAndTakesTheDefaults() {
    QTemporaryDir dir;
    TestWindow w;
    LoadSlots(w, dir, 2);
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    // This setting and the step of 2 from the setup differ from the defaults, so the checks below
    // can see them reset.
    QTest::mouseClick(w.c()->CheckBoxAlwaysDelay, Qt::LeftButton);
    // The path is kept now because clearing the slot empties it in the project.
    const QString file = FileOf(w, 1);
    w.form->Action(EditorCommand::ClearSlot)->trigger();
    QVERIFY(w.project().PicFile[1].empty());
    QCOMPARE(w.project().Settings[1], mirelo::PictureSettings{});
    QVERIFY(!w.c()->CheckBoxAlwaysDelay->isChecked());
    QCOMPARE(w.c()->ScrollBarMoveX->value(), 0);
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral(" "));
    QVERIFY(QFileInfo::exists(file));  // the picture file stays where it is
    QVERIFY(w.project().IsSlotUsed(0));
    QVERIFY(w.form->Action(EditorCommand::ClearSlot)->shortcuts().contains(QKeySequence(Qt::Key_Delete)));
  }

  void copyThenPaste_ontoAnotherSlot_givesItTheSameRecord() {
    QTemporaryDir dir;
    TestWindow w;
    LoadSlots(w, dir, 2);
    // There is nothing to paste until something has been copied.
    QVERIFY(!w.form->Action(EditorCommand::PasteMotion)->isEnabled());
    QTest::mouseClick(w.p()->SpeedButtonPic[0], Qt::LeftButton);
    w.c()->ScrollBarStartX->setValue(-60);
    w.c()->ScrollBarEndY->setValue(44);
    QTest::mouseClick(w.c()->CheckBoxAlwaysDelay, Qt::LeftButton);
    QTest::mouseClick(w.c()->RadioButtonMoveClearYes, Qt::LeftButton);
    w.form->Action(EditorCommand::CopyMotion)->trigger();
    // This snapshot, taken after the copy, is compared with both slots at the end: the target must
    // equal it and the source must not have changed.
    const mirelo::PictureSettings copied = w.project().Settings[0];
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    w.form->Action(EditorCommand::PasteMotion)->trigger();
    QCOMPARE(w.project().Settings[1], copied);
    // The editors must follow the pasted record as well as the project. The hold bar is disabled
    // because the pasted record has the constant hold switched on.
    QCOMPARE(w.c()->ScrollBarStartX->value(), -60);
    QCOMPARE(w.c()->LabelStartXCount->text(), QStringLiteral("-60"));
    QCOMPARE(w.c()->ScrollBarEndY->value(), 44);
    QVERIFY(w.c()->CheckBoxAlwaysDelay->isChecked());
    QVERIFY(!w.c()->ScrollBarDelay->isEnabled());
    QVERIFY(w.c()->RadioButtonMoveClearYes->isChecked());
    QCOMPARE(w.project().Settings[0], copied);  // a paste changes nothing else
  }

  void contextMenu_ofASlotButton_offersTheSlotCommandsOnThatSlot() {
    QTemporaryDir dir;
    TestWindow w;
    // Seven pictures give slot 5 a neighbour on each side, so both swap commands have something to
    // work with.
    LoadSlots(w, dir, 7);
    QMenu* menu = w.form->PrepareSlotMenu(5);
    QCOMPARE(w.project().CurrentPic, 5);
    QVERIFY(w.p()->SpeedButtonPic[5]->isChecked());
    const QList<QAction*> expected = {
        w.form->Action(EditorCommand::ImportPicture),    w.form->Action(EditorCommand::TextPicture),
        w.form->Action(EditorCommand::ClearSlot),        w.form->Action(EditorCommand::SwapPrevious),
        w.form->Action(EditorCommand::SwapNext),         w.form->Action(EditorCommand::CopyMotion),
        w.form->Action(EditorCommand::PasteMotion),      w.form->Action(EditorCommand::SetSlotAside),
        w.form->Action(EditorCommand::InsertSlot),       w.form->Action(EditorCommand::RemoveSlot),
        w.form->Action(EditorCommand::SetSelectedSlots), w.form->Action(EditorCommand::MotionPreset)};
    // These are pointers, so the menu must hold the window's own actions, in this order, and not
    // copies with states of their own.
    QCOMPARE(menu->actions(), expected);
    const QString sixth = FileOf(w, 5);
    // Preparing the menu has made slot 5 current, and the shared action works on the current slot,
    // so the sixth picture moves to index 4.
    w.form->Action(EditorCommand::SwapPrevious)->trigger();
    QCOMPARE(FileOf(w, 4), sixth);
    QCOMPARE(w.p()->SpeedButtonPic[5]->contextMenuPolicy(), Qt::CustomContextMenu);
  }

  void dropThreePictures_onSlot18_fills18To20() {
    QTemporaryDir dir;
    TestWindow w;
    const QStringList files = {Picture(dir, QStringLiteral("a.bmp"), 5, 5), Picture(dir, QStringLiteral("b.bmp"), 6, 6),
                               Picture(dir, QStringLiteral("c.bmp"), 7, 7)};
    DropFiles(w.p()->SpeedButtonPic[17], files);
    QVERIFY(w.dialogs.Messages.isEmpty());
    QCOMPARE(FileOf(w, 17), files[0]);
    QCOMPARE(FileOf(w, 18), files[1]);
    QCOMPARE(FileOf(w, 19), files[2]);
    QCOMPARE(w.project().PicSize[19].Width, 7);
    for (int k = 0; k < 17; ++k) QVERIFY(w.project().PicFile[k].empty());
    QCOMPARE(w.project().CurrentPic, 19);  // the last slot stays current, as after a load into it
    QCOMPARE(w.p()->LabelPicSize->text(), QStringLiteral("7 x 7    "));
    // Three loads from one drop are a single step, so one undo empties all three slots.
    QCOMPARE(w.form->UndoStack().count(), 1);
    w.form->Action(EditorCommand::Undo)->trigger();
    for (int k = 17; k < 20; ++k) QVERIFY(w.project().PicFile[k].empty());
  }

  void drop_secondFileRefused_stopsThereWithItsMessage() {
    QTemporaryDir dir;
    TestWindow w;
    BmpOptions deep;
    deep.bitsPerPixel = 24;
    // The 24-bit file sits between two good ones, to show that the drop stops there and does not
    // skip it.
    const QStringList files = {Picture(dir, QStringLiteral("a.bmp")),
                               WriteFile(dir, QStringLiteral("deep.bmp"), MakeBmp(4, 4, Stripes, deep)),
                               Picture(dir, QStringLiteral("c.bmp"))};
    DropFiles(w.p()->SpeedButtonPic[2], files);
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("正在打开的文件不是单色位图！")});
    QCOMPARE(FileOf(w, 2), files[0]);
    QVERIFY(w.project().PicFile[3].empty());
    QVERIFY(w.project().PicFile[4].empty());
    // The first load moved on to slot 3; the refused file leaves the selection there, and c.bmp is
    // not tried.
    QCOMPARE(w.project().CurrentPic, 3);
  }

  void drop_morePicturesThanSlotsLeft_loadsWhatFitsAndSaysHowManyAreLeft() {
    QTemporaryDir dir;
    TestWindow w;
    // Dropped on the last slot, one of three files fits, which leaves the 2 the message reports.
    DropFiles(w.p()->SpeedButtonPic[19], {Picture(dir, QStringLiteral("a.bmp")), Picture(dir, QStringLiteral("b.bmp")),
                                          Picture(dir, QStringLiteral("c.bmp"))});
    QCOMPARE(FileOf(w, 19), dir.filePath(QStringLiteral("a.bmp")));
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("第 20 张之后没有位置了，其余 2 个文件没有载入。")});
  }

  void slotButtonDropped_onAnother_swapsTheTwo() {
    QTemporaryDir dir;
    TestWindow w;
    LoadSlots(w, dir, 2);
    const QString first = FileOf(w, 0);
    // The test owns the drag data, which has to live until both events have been handled.
    const std::unique_ptr<QMimeData> dragged = SlotDragData(0);
    Drop(w.p()->SpeedButtonPic[9], *dragged);
    QCOMPARE(FileOf(w, 9), first);
    // Swapping with an empty slot amounts to a move: the source ends up empty, and its step of 1
    // goes along to slot 9.
    QVERIFY(w.project().PicFile[0].empty());
    QCOMPARE(w.project().Settings[9].MoveX, 1);
    QCOMPARE(w.project().CurrentPic, 9);
  }

  void projectDropped_onTheWindowOrASlot_opensItAfterTheQuestion() {
    QTemporaryDir dir;
    // The returned path is not needed: the project names the picture relative to its own folder.
    Picture(dir, QStringLiteral("p.bmp"));
    const QString project =
        WriteFile(dir, QStringLiteral("drop.json"), R"({"model": 0, "slots": [{"slot": 2, "picture": "p.bmp"}]})");
    TestWindow w;
    // An edit makes the project differ from its saved state, without which there would be no
    // question about changes.
    w.c()->ScrollBarMoveX->setValue(4);
    w.dialogs.SaveChangesAnswers << SaveChangesAnswer::Cancel;
    DropFiles(w.p()->LabelPicSize, {project});  // not a slot button: the window takes it
    QCOMPARE(w.dialogs.Questions.size(), 1);
    // Cancel keeps the current project, so no path has been taken over yet.
    QVERIFY(w.form->ProjectPath().isEmpty());
    w.dialogs.SaveChangesAnswers << SaveChangesAnswer::Discard;
    DropFiles(w.p()->SpeedButtonPic[6], {project});
    QCOMPARE(w.form->ProjectPath(), project);
    // Slot 2 in the project file is index 1. The button under the drop plays no part in where the
    // project's pictures go.
    QVERIFY(w.project().IsSlotUsed(1));
  }
};

QTEST_MAIN(WindowSlotCommandsTest)
#include "window_slot_commands_test.moc"
