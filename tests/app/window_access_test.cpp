// The window for keyboard and screen-reader users: every interactive element of the main window, the
// enlarged view and the timeline has a name in the window's language, every slot is reached by keys, and
// the slot keys work from each window.

#include <QAccessible>
#include <QDockWidget>
#include <QtTest>

#include "app/texts/language.h"
#include "app/views/lcd_studio.h"
#include "app/views/timeline_panel.h"
#include "window_fixture.h"

Q_DECLARE_METATYPE(UiLanguage)

namespace {

bool Interactive(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::EditableText:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
      return true;
    default:
      return false;
  }
}

// The interactive elements without a name, each as its object's name or its role.
void Unnamed(QAccessibleInterface* node, QStringList& found, int depth = 0) {
  if (!node || depth > 40) return;
  const QAccessible::State state = node->state();
  if (Interactive(node->role()) && !state.invisible && node->text(QAccessible::Name).trimmed().isEmpty()) {
    QObject* object = node->object();
    found << (object && !object->objectName().isEmpty() ? object->objectName()
                                                        : QStringLiteral("role %1").arg(int(node->role())));
  }
  for (int i = 0; i < node->childCount(); ++i) Unnamed(node->child(i), found, depth + 1);
}

QStringList UnnamedIn(QWidget* window) {
  QStringList found;
  Unnamed(QAccessible::queryAccessibleInterface(window), found);
  return found;
}

}  // namespace

class WindowAccessTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { InstallTranslations(UiLanguage::Chinese); }

  void everyInteractiveElement_hasAName_inBothLanguages_data() {
    QTest::addColumn<UiLanguage>("language");
    QTest::newRow("Chinese") << UiLanguage::Chinese;
    QTest::newRow("English") << UiLanguage::English;
  }
  void everyInteractiveElement_hasAName_inBothLanguages() {
    QFETCH(UiLanguage, language);
    QVERIFY(InstallTranslations(language));
    QTemporaryDir dir;
    TestWindow w;
    w.form->show();
    w.dialogs.OpenAnswers << WriteFile(dir, QStringLiteral("a.bmp"), MakeBmp(8, 6, [](int x, int) { return x < 3; }));
    QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
    w.form->Action(EditorCommand::ShowTimeline)->trigger();
    w.form->Action(EditorCommand::EnlargedView)->trigger();
    QCOMPARE(UnnamedIn(w.form.get()), QStringList());
    QCOMPARE(UnnamedIn(w.form->Studio()), QStringList());
    QCOMPARE(UnnamedIn(w.form->TimelineDock()), QStringList());
    // Names and descriptions in the window's language.
    const QString name = w.p()->SpeedButtonPic[11]->accessibleName();
    QCOMPARE(name, language == UiLanguage::Chinese ? QStringLiteral("第 12 张图片") : QStringLiteral("Picture 12"));
    QCOMPARE(w.form->Timeline()->Tile(11)->accessibleName(), name);
    QVERIFY(!w.p()->SpeedButtonPic[0]->accessibleDescription().isEmpty());
    QVERIFY(w.p()->SpeedButtonPic[0]->accessibleDescription().contains(QStringLiteral("a.bmp")));
  }

  // Tab reaches the slots as one stop, on the current slot; the arrows go along and between the rows.
  void slotButtons_reachedByTab_arrowsChooseEverySlot() {
    TestWindow w;
    w.form->show();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QWidget* reset = w.p()->ButtonReset;
    reset->setFocus(Qt::TabFocusReason);
    int tabs = 0;
    while (QApplication::focusWidget() != w.p()->SpeedButtonPic[0] && tabs++ < 40) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), w.p()->SpeedButtonPic[0]);
    struct Step {
      Qt::Key key;
      int slot;
    };
    const Step steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 11}, {Qt::Key_End, 19}, {Qt::Key_Right, 19},
                          {Qt::Key_Up, 9},    {Qt::Key_Left, 8},  {Qt::Key_Home, 0}, {Qt::Key_Left, 0}};
    for (const Step& step : steps) {
      QTest::keyClick(QApplication::focusWidget(), step.key);
      QCOMPARE(w.project().CurrentPic, step.slot);
      QCOMPARE(QApplication::focusWidget(), w.p()->SpeedButtonPic[step.slot]);
      QVERIFY(w.p()->SpeedButtonPic[step.slot]->isChecked());
    }
    // The other slots are no tab stops: Tab leaves the slots.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!qobject_cast<SlotButton*>(QApplication::focusWidget()));
  }

  // Ctrl+1 ... Ctrl+0 and Ctrl+PageUp/PageDown from the main window and from the enlarged view; a slot's
  // settings made by keys alone, and the timeline's tiles move with the arrows.
  void slotKeys_fromEachWindow_andTheTimelinesTiles() {
    TestWindow w;
    w.form->show();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QTest::keyClick(w.form.get(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(w.project().CurrentPic, 2);
    QTest::keyClick(w.form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(w.project().CurrentPic, 9);
    for (int k = 0; k < 10; ++k) QTest::keyClick(w.form.get(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(w.project().CurrentPic, 19);
    QTest::keyClick(w.form.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(w.project().CurrentPic, 18);
    // Slot 19's motion set by keys only.
    w.c()->ScrollBarMoveX->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.c()->ScrollBarMoveX, Qt::Key_Right);
    QCOMPARE(w.project().Settings[18].MoveX, w.c()->ScrollBarMoveX->value());
    QVERIFY(w.project().Settings[18].MoveX > 0);

    w.form->Action(EditorCommand::EnlargedView)->trigger();
    QVERIFY(QTest::qWaitForWindowActive(w.form->Studio()));
    QTest::keyClick(w.form->Studio(), Qt::Key_5, Qt::ControlModifier);
    QCOMPARE(w.project().CurrentPic, 4);

    w.form->Action(EditorCommand::ShowTimeline)->trigger();
    TimelineTile* tile = w.form->Timeline()->Tile(4);
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Right);
    QCOMPARE(w.project().CurrentPic, 5);
    QCOMPARE(QApplication::focusWidget(), w.form->Timeline()->Tile(5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(w.project().CurrentPic, 19);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(w.project().CurrentPic, 18);
  }
};

QTEST_MAIN(WindowAccessTest)
#include "window_access_test.moc"
