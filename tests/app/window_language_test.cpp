// The window's languages: which one a locale or --lang chooses, that English reaches the window, Qt's own
// buttons and the messages of the layers below, and that every English text still fits the room the
// Chinese one was laid out for.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <thread>

#include "app/dialogs/gif_export_dialog.h"
#include "app/dialogs/import_dialog.h"
#include "app/dialogs/import_sources.h"
#include "app/dialogs/load_picture_dialog.h"
#include "app/dialogs/text_picture_dialog.h"
#include "app/dialogs/ui_dialogs.h"
#include "app/start_up.h"
#include "app/texts/editor_texts.h"
#include "app/texts/language.h"
#include "app/views/lcd_studio.h"
#include "document/picture_import.h"
#include "window_fixture.h"

Q_DECLARE_METATYPE(UiLanguage)

namespace {

// The text as drawn: a single & marks the mnemonic and is not drawn, && is one &.
QString Drawn(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The controls a text must not run into: those that show something of their own.
bool IsControl(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w);
}

// Each text under `root` (itself included) that does not fit its room, as "name: 'text' ...". A text's
// room is what its widget gives it; a widget that grows with its text (as the window's captions do) must
// then not run out of its parent nor into a control beside it. Layouts size their widgets for their texts;
// the window's fixed geometry does not.
QStringList Overflows(QWidget* root) {
  // Texts set since the last layout pass have their room only once the layouts ran.
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QStringList found;
  auto nameOf = [](const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  };
  // `drawn` is where the text goes in `w`, `room` where it may go.
  auto check = [&](const QWidget* w, const QString& text, const QRect& drawn, const QRect& room) {
    const QString what = QStringLiteral("%1: '%2'").arg(nameOf(w), text);
    if (drawn.left() < room.left() || drawn.right() > room.right()) {
      found << what + QStringLiteral(" needs %1 px, has %2").arg(drawn.width()).arg(room.right() - drawn.left() + 1);
      return;
    }
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow()) return;
    const QRect placed = drawn.translated(w->pos());
    const QRect inside = parent->contentsRect();
    if (placed.left() < inside.left() || placed.right() > inside.right()) {
      found << what + QStringLiteral(" runs out of %1").arg(nameOf(parent));
      return;
    }
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (sibling != w && sibling->isVisibleTo(parent) && IsControl(sibling) && sibling->geometry().intersects(placed))
        found << what + QStringLiteral(" runs into %1").arg(nameOf(sibling));
    }
  };
  auto aligned = [](const QWidget* w, Qt::Alignment alignment, int width, const QRect& room) {
    return QStyle::alignedRect(w->layoutDirection(), alignment & Qt::AlignHorizontal_Mask, QSize(width, room.height()),
                               room);
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (!w->isVisibleTo(root) && w != root) continue;
    QStyle* style = w->style();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text())) continue;
      const QString text = label->buddy() ? Drawn(label->text()) : label->text();
      const int indent = label->indent() > 0 ? label->indent() : 0;
      const QRect room = label->contentsRect().adjusted(label->margin() + indent, 0, -label->margin(), 0);
      check(label, text, aligned(label, label->alignment(), WidestLine(label->fontMetrics(), text), room), room);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      if (button->text().isEmpty()) continue;
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
      const int width = button->fontMetrics().horizontalAdvance(Drawn(button->text())) + icon;
      check(button, button->text(), aligned(button, Qt::AlignHCenter, width, room), room);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      auto* box = static_cast<QAbstractButton*>(w);
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
      const QRect room =
          style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, box);
      const int width = box->fontMetrics().horizontalAdvance(Drawn(box->text()));
      check(box, box->text(), aligned(box, Qt::AlignLeft, width, room), room);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (group->title().isEmpty()) continue;
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.lineWidth = 1;
      option.textAlignment = group->alignment();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      // The style gives the title its own width after a margin: it fits when it ends inside the box.
      const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
      check(group, group->title(), title, QRect(0, title.top(), group->width(), title.height()));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (combo->currentText().isEmpty()) continue;
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      // A line edit keeps a small margin on each side of its text.
      const QRect room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                             .adjusted(2, 0, -2, 0);
      const int width = combo->fontMetrics().horizontalAdvance(combo->currentText());
      check(combo, combo->currentText(), aligned(combo, Qt::AlignLeft, width, room), room);
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      // Menus that do not fit go behind an extension button.
      const QRect room = bar->rect();
      check(bar, QStringLiteral("(menus)"), QRect(0, 0, bar->sizeHint().width(), room.height()), room);
    }
  }
  return found;
}

// Each menu whose mnemonics repeat, with the texts that share one.
QStringList RepeatedMnemonics(const QWidget* window) {
  QStringList found;
  for (const QMenu* menu : window->findChildren<QMenu*>()) {
    QMap<QChar, QStringList> texts;
    for (const QAction* action : menu->actions()) {
      const QKeySequence key = QKeySequence::mnemonic(action->text());
      if (!key.isEmpty()) texts[key.toString().back().toUpper()] << action->text();
    }
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
      if (it->size() > 1) found << menu->objectName() + QStringLiteral(": ") + it->join(QStringLiteral(", "));
    }
  }
  return found;
}

// Every text a widget under `root` shows or hints, with the widget's name.
QStringList Texts(QWidget* root) {
  QStringList texts;
  auto add = [&texts](const QObject* o, const QString& text) {
    if (!text.isEmpty()) texts << o->objectName() + QStringLiteral(": ") + text;
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    add(w, w->windowTitle());
    add(w, w->toolTip());
    if (auto* label = qobject_cast<QLabel*>(w)) add(w, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(w, button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) add(w, group->title());
    if (auto* combo = qobject_cast<QComboBox*>(w)) add(w, combo->currentText());
    if (auto* menu = qobject_cast<QMenu*>(w)) add(w, menu->title());
    for (const QAction* action : w->actions()) add(action, action->text());
  }
  return texts;
}

QStringList Chinese(const QStringList& texts) {
  static const QRegularExpression han(QStringLiteral("\\p{Han}"));
  QStringList found;
  for (const QString& t : texts) {
    if (han.match(t).hasMatch()) found << t;
  }
  return found;
}

}  // namespace

class WindowLanguageTest : public QObject {
  Q_OBJECT

  QImage untranslated_;  // the window before any translation was loaded

 private slots:
  void initTestCase() {
    TestWindow w;
    untranslated_ = w.form->grab().toImage();
  }
  void cleanup() { InstallTranslations(UiLanguage::Chinese); }

  // Chinese at start loads Qt's Chinese too; the window itself must look exactly as without any translation.
  void chinese_window_looksAsWithoutTranslations() {
    QVERIFY(InstallTranslations(UiLanguage::Chinese));
    TestWindow w;
    QCOMPARE(w.form->grab().toImage(), untranslated_);
    QVERIFY(InstallTranslations(UiLanguage::English));
    TestWindow english;
    QVERIFY(english.form->grab().toImage() != untranslated_);  // the comparison sees a change of texts
  }

  void locale_choosesTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<UiLanguage>("language");
    QTest::newRow("en_US") << QStringLiteral("en_US") << UiLanguage::English;
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << UiLanguage::English;
    QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << UiLanguage::Chinese;
    QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << UiLanguage::Chinese;
    QTest::newRow("C") << QStringLiteral("C") << UiLanguage::Chinese;
    QTest::newRow("POSIX") << QStringLiteral("POSIX") << UiLanguage::Chinese;
    // As the environment and Qt's user-interface languages spell them.
    QTest::newRow("zh_CN.UTF-8") << QStringLiteral("zh_CN.UTF-8") << UiLanguage::Chinese;
    QTest::newRow("C.UTF-8") << QStringLiteral("C.UTF-8") << UiLanguage::Chinese;
    QTest::newRow("zh-Hant-TW") << QStringLiteral("zh-Hant-TW") << UiLanguage::Chinese;
    QTest::newRow("en-GB") << QStringLiteral("en-GB") << UiLanguage::English;
    QTest::newRow("fr_FR@euro") << QStringLiteral("fr_FR@euro") << UiLanguage::English;
    QTest::newRow("zhuang, not Chinese") << QStringLiteral("za_CN") << UiLanguage::English;
    QTest::newRow("nothing said") << QString() << UiLanguage::Chinese;
  }
  void locale_choosesTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(UiLanguage, language);
    QCOMPARE(LanguageForLocale(locale), language);
  }

  void commandLine_lang_overridesTheLocale_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<std::optional<int>>("exit");
    QTest::addColumn<std::optional<UiLanguage>>("language");
    QTest::newRow("zh") << QStringLiteral("zh") << std::optional<int>() << std::optional(UiLanguage::Chinese);
    QTest::newRow("en") << QStringLiteral("en") << std::optional<int>() << std::optional(UiLanguage::English);
    QTest::newRow("fr") << QStringLiteral("fr") << std::optional(2) << std::optional<UiLanguage>();
    QTest::newRow("EN") << QStringLiteral("EN") << std::optional(2) << std::optional<UiLanguage>();
    QTest::newRow("empty") << QString() << std::optional(2) << std::optional<UiLanguage>();
  }
  void commandLine_lang_overridesTheLocale() {
    QFETCH(QString, value);
    QFETCH(std::optional<int>, exit);
    QFETCH(std::optional<UiLanguage>, language);
    StartOptions options;
    QCOMPARE(ParseStartArguments({QStringLiteral("mirelo"), QStringLiteral("--lang"), value, QStringLiteral("a.ani")},
                                 options),
             exit);
    if (!exit) {
      QCOMPARE(options.Language, language);
      QCOMPARE(options.File, QStringLiteral("a.ani"));
    }
  }

  void commandLine_noLang_leavesTheChoiceToTheLocale() {
    StartOptions options;
    QCOMPARE(ParseStartArguments({QStringLiteral("mirelo")}, options), std::nullopt);
    QCOMPARE(options.Language, std::nullopt);
  }

  void english_window_speaksEnglishThroughout() {
    QVERIFY(InstallTranslations(UiLanguage::English));
    TestWindow w;
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Untitled[*] - mirelo"));
    QCOMPARE(w.p()->ButtonLoadAni->text(), QStringLiteral("Load"));
    QCOMPARE(w.c()->LabelStartX->text(), QStringLiteral("Start X:"));
    QCOMPARE(w.form->findChild<QMenu*>(QStringLiteral("MenuFile"))->title(), QStringLiteral("&File"));
    // No Chinese left anywhere: a text the translation lacks would show its Chinese source.
    const QStringList left = Chinese(Texts(w.form.get()));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
  }

  void english_messagesOfTheLayersBelow_speakEnglish() {
    QVERIFY(InstallTranslations(UiLanguage::English));
    TestWindow w;
    w.p()->ButtonSaveAni->click();  // no model chosen: the save's own outcome
    w.dialogs.OpenAnswers << WriteFile(w.ownHome, QStringLiteral("text.bmp"), QByteArray("not a bitmap at all"));
    w.p()->ButtonLoadAni->click();  // the picture check's refusal
    QCOMPARE(w.dialogs.Messages, (QStringList{QStringLiteral("Please choose a device model!"),
                                              QStringLiteral("The file being opened is not a BMP bitmap!")}));
  }

  void chinese_messagesOfTheLayersBelow_keepTheirChinese() {
    QVERIFY(InstallTranslations(UiLanguage::Chinese));
    TestWindow w;
    w.p()->ButtonSaveAni->click();
    QCOMPARE(w.dialogs.Messages, QStringList{QStringLiteral("请选择动画版本！")});
    QCOMPARE(mirelo::SaveOutcomeMessage(mirelo::SaveOutcome::NoModel), QStringLiteral("请选择动画版本！"));
  }

  // What the layers below give as a reason (a missing file, a damaged project, a damaged animation file)
  // comes in the window's language: no English word in the Chinese window but the file's name and what Qt
  // says quoted as a detail, no Chinese in the English one.
  void reasonsOfTheLayersBelow_speakTheWindowsLanguage_data() {
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // the file's, or none for a file that is not there
    QTest::addColumn<QString>("reason");
    const QByteArray cutAni = QByteArray("ANI\0", 4) + QByteArray(46, '\0');
    const QByteArray cutJson(R"({"model": 0, "slots": [{"slot": 1,)");
    const QByteArray outOfRange(R"({"slots": [{"slot": 1, "picture": "x.bmp", "step": [0, 33]}]})");
    QTest::newRow("Chinese, missing") << UiLanguage::Chinese << "none.json" << QByteArray() << "文件不存在";
    QTest::newRow("English, missing") << UiLanguage::English << "none.json" << QByteArray() << "no such file";
    QTest::newRow("Chinese, not JSON")
        << UiLanguage::Chinese << "bad.json" << cutJson
        << "第 1 行第 35 列不是有效的 JSON（Qt：“";  // Qt's words: its own Chinese where installed
    QTest::newRow("English, not JSON") << UiLanguage::English << "bad.json" << cutJson
                                       << "not valid JSON at line 1, column 35: unterminated object";
    QTest::newRow("Chinese, out of range")
        << UiLanguage::Chinese << "range.json" << outOfRange << "slots[0].step[1]: 33 超出范围 0 到 32";
    QTest::newRow("English, out of range")
        << UiLanguage::English << "range.json" << outOfRange << "slots[0].step[1]: 33 is out of range 0 to 32";
    QTest::newRow("Chinese, damaged animation")
        << UiLanguage::Chinese << "cut.ani" << cutAni << "在偏移 50 处出错：文件头不完整：只有 50 字节";
    QTest::newRow("English, damaged animation")
        << UiLanguage::English << "cut.ani" << cutAni << "breaks at offset 50: truncated header: 50 bytes";
  }
  void reasonsOfTheLayersBelow_speakTheWindowsLanguage() {
    QFETCH(UiLanguage, language);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(InstallTranslations(language));
    QTemporaryDir dir;
    const QString file = bytes.isNull() ? dir.filePath(name) : WriteFile(dir, name, bytes);
    TestWindow w;
    StartWindow(*w.form, {file});
    QCOMPARE(w.dialogs.Messages.size(), 1);
    const QString message = w.dialogs.Messages.first();
    QVERIFY2(message.contains(reason), qPrintable(message));
    if (language == UiLanguage::English) {
      QVERIFY2(Chinese({message}).isEmpty(), qPrintable(message));
    } else {
      // The path, the JSON keys and Qt's quoted words aside, nothing is left in Latin letters.
      QString rest = message;
      rest.remove(file).remove(QRegularExpression(QStringLiteral("“[^”]*”|slots\\[\\d+\\]\\.\\w+(\\[\\d+\\])?")));
      static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
      QRegularExpressionMatchIterator found = word.globalMatch(rest);
      QStringList english;
      while (found.hasNext()) {
        const QString w = found.next().captured();
        if (w != u"JSON" && w != u"Qt" && w != u"BMP") english << w;
      }
      QVERIFY2(english.isEmpty(), qPrintable(message));
    }
  }

  void qtOwnButtons_speakTheWindowsLanguage_data() {
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QString>("ok");
    QTest::newRow("English") << UiLanguage::English << QStringLiteral("OK");
    QTest::newRow("Chinese") << UiLanguage::Chinese << QStringLiteral("确定");
  }
  void qtOwnButtons_speakTheWindowsLanguage() {
    QFETCH(UiLanguage, language);
    QFETCH(QString, ok);
    InstallTranslations(language);
    QDialogButtonBox box(QDialogButtonBox::Ok);
    QCOMPARE(Drawn(box.button(QDialogButtonBox::Ok)->text()), ok);
  }

  // Qt's own file dialogs name an animation file as this program's, not as the system's animated cursor.
  void fileDialogs_nameAnimationFilesAsMirelos_data() {
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QString>("ani");
    QTest::newRow("English") << UiLanguage::English << QStringLiteral("mirelo boot animation");
    QTest::newRow("Chinese") << UiLanguage::Chinese << QStringLiteral("mirelo 开机动画");
  }
  void fileDialogs_nameAnimationFilesAsMirelos() {
    QFETCH(UiLanguage, language);
    QFETCH(QString, ani);
    InstallTranslations(language);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("boot.ani"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("RIFF\0\0\0\0ACONanih", 16);
    f.close();
    QtUiDialogs dialogs;
    QString shown;
    WhileModal([&] { dialogs.GetOpenDocumentFileName(nullptr); },
               [&](QWidget* modal) {
                 auto* dialog = qobject_cast<QFileDialog*>(modal);
                 QVERIFY(dialog && dialog->iconProvider());
                 shown = dialog->iconProvider()->type(QFileInfo(file));
               });
    QCOMPARE(shown, ani);
  }

  // The load dialog is given, before it shows, room for its list's columns, each as wide as its title at
  // least, beside the places and the preview pane, within the screen; shown at that size (the offscreen
  // platform places no frame and moves nothing), the list holds every column whole.
  void loadDialog_isGivenRoomForItsColumnsBesideThePreview_data() {
    QTest::addColumn<UiLanguage>("language");
    QTest::newRow("English") << UiLanguage::English;
    QTest::newRow("Chinese") << UiLanguage::Chinese;
  }
  void loadDialog_isGivenRoomForItsColumnsBesideThePreview() {
    QFETCH(UiLanguage, language);
    InstallTranslations(language);
    QTemporaryDir dir;  // empty: no scroll bar comes and goes with the files listed
    QFileDialog dialog(nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(dir.path());
    SetUpLoadPictureDialog(dialog);
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
    auto* pane = dialog.findChild<QWidget*>(QStringLiteral("OpenPicturePreview"));
    QVERIFY(list && places && pane);
    QCOMPARE(dialog.viewMode(), QFileDialog::Detail);
    QHeaderView* header = list->header();
    for (int i = 0; i < header->count(); ++i)
      QVERIFY2(header->sectionSize(i) >= header->sectionSizeHint(i), qPrintable(QString::number(i)));
    const int row =
        places->sizeHint().width() + header->length() + list->verticalScrollBar()->sizeHint().width() + pane->width();
    QVERIFY2(dialog.width() >= row, qPrintable(QStringLiteral("%1 < %2").arg(dialog.width()).arg(row)));
    QVERIFY(dialog.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    QVERIFY(dialog.height() >= pane->height());
    const QSize given = dialog.size();
    dialog.show();
    QCOMPARE(dialog.size(), given);
    QVERIFY(pane->isVisible());
    QVERIFY2(list->viewport()->width() >= header->length(),
             qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(header->length())));
  }

  // The Chinese window was laid out for its texts; English must fit the same rooms. Both are checked, so
  // that a measure too strict for the window as designed shows up too.
  void texts_fitTheirRoom_data() {
    QTest::addColumn<UiLanguage>("language");
    QTest::newRow("English") << UiLanguage::English;
    QTest::newRow("Chinese") << UiLanguage::Chinese;
  }
  void texts_fitTheirRoom() {
    QFETCH(UiLanguage, language);
    QVERIFY(InstallTranslations(language));
    TestWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QStringList found = Overflows(w.form.get());
    // The texts that change with the state: the play button's other caption, a loaded picture's size.
    w.dialogs.OpenAnswers << WriteFile(w.ownHome, QStringLiteral("p.bmp"),
                                       MakeBmp(200, 120, [](int, int) { return 0; }));
    w.p()->ButtonLoadAni->click();
    w.p()->ButtonPreViewAni->click();
    w.c()->CheckBoxAlwaysDelay->setChecked(true);
    found << Overflows(w.form.get());
    w.p()->ButtonPreViewAni->click();
    // The timeline: empty tiles, and a used one with both clears, an endless hold and a move that never
    // arrives, the longest texts a tile shows.
    w.form->Action(EditorCommand::ShowTimeline)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    found << Overflows(w.form.get());
    w.c()->ScrollBarEndX->setValue(10);
    w.c()->ScrollBarMoveX->setValue(0);
    w.c()->RadioButtonMoveClearYes->setChecked(true);
    w.c()->RadioButtonDispClearYes->setChecked(true);
    found << Overflows(w.form.get());
    w.c()->CheckBoxAlwaysDelay->setChecked(false);
    w.c()->ScrollBarDelay->setValue(w.c()->ScrollBarDelay->maximum());
    found << Overflows(w.form.get());
    // A project whose picture moved: the tile says the picture is missing.
    w.dialogs.SaveChangesAnswers << SaveChangesAnswer::Discard;
    w.dialogs.OpenDocumentAnswers << WriteFile(w.ownHome, QStringLiteral("moved.json"),
                                               R"({"slots": [{"slot": 1, "picture": "gone.bmp"}]})");
    w.form->Action(EditorCommand::Open)->trigger();
    QVERIFY(w.project().IsSlotMissing(0));
    found << Overflows(w.form.get());
    found.removeDuplicates();
    found << RepeatedMnemonics(w.form.get());

    // The enlarged view on the loaded picture.
    w.form->findChild<QAction*>(QStringLiteral("ActionEnlargedView"))->trigger();
    QWidget* studio = w.form->Studio();
    QVERIFY(studio && QTest::qWaitForWindowExposed(studio));
    found << Overflows(studio);
    if (language == UiLanguage::English) found << Chinese(Texts(studio));
    studio->hide();

    GifExportDialog gif(w.form.get(), QStringLiteral("/tmp/boot.gif"), true);
    gif.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gif));
    found << Overflows(&gif);
    if (language == UiLanguage::English) found << Chinese(Texts(&gif));  // a text the translation lacks
    gif.hide();

    // The picture import and the text picture, over a picture larger than the LCD: their longest texts.
    const QString photo = w.ownHome.filePath(QStringLiteral("photo.png"));
    QImage grey(400, 300, QImage::Format_Grayscale8);
    grey.fill(128);
    QVERIFY(grey.save(photo));
    QString error;
    std::optional<mirelo::DecodedPicture> decoded = mirelo::DecodePicture(photo, error);
    QVERIFY2(decoded, qPrintable(error));
    ImportPictureDialog import(w.form.get(), ImportSources{{photo, std::move(*decoded)}}, QSize(200, 120));
    import.show();
    QVERIFY(QTest::qWaitForWindowExposed(&import));
    found << Overflows(&import);
    if (language == UiLanguage::English) found << Chinese(Texts(&import));  // a text the translation lacks
    import.hide();
    TextPictureDialog text(w.form.get(), QSize(200, 120));
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    found << Overflows(&text);
    if (language == UiLanguage::English) found << Chinese(Texts(&text));  // a text the translation lacks
    text.hide();

    QtUiDialogs dialogs;
    auto look = [&found](QWidget* dialog) { found << Overflows(dialog); };
    WhileModal([&] { dialogs.AskSaveChanges(w.form.get(), QStringLiteral("boot.json")); }, look);
    WhileModal([&] { dialogs.AskOrientation(w.form.get(), QStringLiteral("boot.ani"), mirelo::Orientation::Vertical); },
               look);
    WhileModal([&] { dialogs.AskRestoreRecovery(w.form.get(), QStringLiteral("boot.json"), QStringLiteral("12:00")); },
               look);
    WhileModal([&] { dialogs.ShowMessage(w.form.get(), SaveOutcomeText(mirelo::SaveOutcome::NotRegularFile)); }, look);
    WhileModal([&] { dialogs.ShowAbout(w.form.get(), AboutTitle(), AboutText()); }, look);
    WhileModal([&] { dialogs.GetNewPictureSize(w.form.get(), QSize(200, 120)); }, look);
    WhileModal(
        [&] {
          dialogs.AskPictureSave(w.form.get(), QStringLiteral("/tmp/logo.bmp"), QStringLiteral("/tmp/logo-edited.bmp"));
        },
        look);
    WhileModal([&] { dialogs.AskYesNo(w.form.get(), QStringLiteral("?")); }, look);
    // The progress dialog of a long export, cancelled with Escape once looked at.
    WhileModal(
        [&] {
          dialogs.RunCancellable(w.form.get(), ExportingLabel(), [](const std::atomic<bool>& cancelled) {
            while (!cancelled) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          });
        },
        look);
#ifdef _WIN32
    // Known: with the Windows style and wine's fonts the model box's "No Select" lacks a pixel, and the
    // English "Clear before showing" three.
    QEXPECT_FAIL("", "texts a pixel or three wider than their room on Windows", Continue);
#endif
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
  }

  // The measure itself: a text one character too wide for its room is found in each kind of widget.
  void overflows_textTooWide_areFound_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"label", "button", "check", "radio", "group", "combo"}) QTest::newRow(kind) << kind;
  }
  void overflows_textTooWide_areFound() {
    QFETCH(QString, kind);
    QWidget window;
    window.resize(400, 100);
    const QString text = QStringLiteral("Clear before showing");
    QWidget* widget = nullptr;
    if (kind == u"label") widget = new QLabel(text, &window);
    if (kind == u"button") widget = new QPushButton(text, &window);
    if (kind == u"check") widget = new QCheckBox(text, &window);
    if (kind == u"radio") widget = new QRadioButton(text, &window);
    if (kind == u"group") widget = new QGroupBox(text, &window);
    if (kind == u"combo") {
      auto* combo = new QComboBox(&window);
      combo->setEditable(true);
      combo->setEditText(text);
      widget = combo;
    }
    widget->setObjectName(QStringLiteral("Tested"));
    window.show();
    // Wide enough as the widget itself would have it, then narrowed by a few pixels at a time.
    const int textWidth = widget->fontMetrics().horizontalAdvance(text);
    widget->setGeometry(0, 0, std::max(widget->sizeHint().width(), textWidth + 40), widget->sizeHint().height());
    QVERIFY2(Overflows(&window).isEmpty(), qPrintable(Overflows(&window).join(u'\n')));
    widget->resize(textWidth - widget->fontMetrics().horizontalAdvance(u'w'), widget->height());
    QVERIFY(Overflows(&window).size() == 1 && Overflows(&window).constFirst().startsWith(u"Tested: 'Clear"));
  }

  // A caption that grows with its text, as the window's do, is found once it reaches the control beside it.
  void overflows_captionGrownIntoItsNeighbour_isFound() {
    QWidget window;
    window.resize(300, 40);
    auto* caption = new QLabel(QStringLiteral("Start X:"), &window);
    caption->setObjectName(QStringLiteral("Caption"));
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setObjectName(QStringLiteral("Bar"));
    bar->setGeometry(80, 0, 120, 16);
    window.show();
    caption->setGeometry(8, 0, caption->sizeHint().width(), 16);
    QVERIFY2(Overflows(&window).isEmpty(), qPrintable(Overflows(&window).join(u'\n')));
    caption->setText(QStringLiteral("Starting X position:"));
    caption->resize(caption->sizeHint().width(), 16);
    QCOMPARE(Overflows(&window), QStringList{QStringLiteral("Caption: 'Starting X position:' runs into Bar")});
  }
};

QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
