// Importing pictures of any kind into the window: the conversion dialog against `mirelo-ani convert`, a
// single picture and an animation into slots, cancels at every step, hostile files refused with their
// reason, and text pictures.

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QUrl>
#include <QtTest>

#include "app/dialogs/import_dialog.h"
#include "app/dialogs/text_picture_dialog.h"
#include "app/start_up.h"
#include "app/texts/editor_texts.h"
#include "app/texts/import_texts.h"
#include "app/widgets/dither_gallery.h"
#include "bmp/bmp_writer.h"
#include "document/picture_fixtures.h"
#include "window_fixture.h"

namespace {

using mirelo::ConvertSettings;

QByteArray ToBytes(const mirelo::fixtures::Bytes& b) {
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// A small photo-like picture: a diagonal grey ramp with a dark disc and a light square, in colour.
QImage Photo(int width = 120, int height = 90) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient ramp(0, 0, width, height);
  ramp.setColorAt(0, QColor(250, 240, 230));
  ramp.setColorAt(1, QColor(20, 40, 60));
  painter.fillRect(image.rect(), ramp);
  painter.setBrush(QColor(30, 10, 10));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRect(width / 8, height / 6, width / 3, width / 3));
  painter.fillRect(QRect(width * 3 / 5, height / 5, width / 4, height / 4), QColor(230, 230, 200));
  return image;
}

QString WritePng(const QTemporaryDir& dir, const QString& name, const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return WriteFile(dir, name, bytes);
}

// A GIF of one frame per delay (in milliseconds, stored in hundredths as the format does).
QString WriteGif(const QTemporaryDir& dir, const QString& name, const std::vector<int>& delaysMs) {
  std::vector<int> hundredths;
  for (int ms : delaysMs) hundredths.push_back(ms / 10);
  return WriteFile(dir, name, ToBytes(mirelo::fixtures::WriteGif(24, 16, 24, 16, hundredths)));
}

// What `mirelo-ani convert` writes for `image` with `args`, or its error output prefixed by "failed: ".
QByteArray ConvertBytes(const QString& image, const QStringList& args, const QString& out) {
  QProcess convert;
  convert.start(QStringLiteral(MIRELO_ANI_BINARY),
                QStringList{QStringLiteral("convert"), image, QStringLiteral("-o"), out} + args);
  if (!convert.waitForFinished(60000) || convert.exitCode() != 0) {
    return "failed: " + convert.readAllStandardError();
  }
  return ReadFile(out);
}

// Files in `dir`, sorted by name.
QStringList Files(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

QString FileOf(TestWindow& w, int slot) { return FromFsPath(w.project().PicFile[slot]); }

int DarkPixels(const QString& bmp) {
  const QImage image = LoadMonoPicturePreview(bmp);
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  }
  return dark;
}

void DropFiles(QWidget* target, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  data.setUrls(urls);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

// How a step of the dialog is set up in a case of the byte comparison.
using DialogSetup = std::function<void(ImportPictureDialog&)>;

template <typename T>
T* Child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no child %s", name);
  return child;
}

void Choose(QComboBox* box, mirelo::Dither method) { box->setCurrentIndex(box->findData(static_cast<int>(method))); }

}  // namespace

Q_DECLARE_METATYPE(DialogSetup)

class WindowImportTest : public QObject {
  Q_OBJECT

 private slots:
  // The dialog as the user leaves it gives the bytes that convert writes with the same options.
  void dialog_settings_writeWhatConvertWrites_data() {
    QTest::addColumn<DialogSetup>("setup");
    QTest::addColumn<QStringList>("args");
    const auto none = [](ImportPictureDialog&) {};
    QTest::newRow("defaults") << DialogSetup(none) << QStringList{"--fit", "159x96"};
    QTest::newRow("threshold by hand") << DialogSetup([](ImportPictureDialog& d) {
      Choose(Child<QComboBox>(d, "ComboBoxDither"), mirelo::Dither::None);
      Child<QSlider>(d, "SliderThreshold")->setValue(90);
    }) << QStringList{"--fit", "159x96", "--threshold", "90"};
    QTest::newRow("floyd-steinberg, brightness") << DialogSetup([](ImportPictureDialog& d) {
      Choose(Child<QComboBox>(d, "ComboBoxDither"), mirelo::Dither::FloydSteinberg);
      Child<QSlider>(d, "SliderBrightness")->setValue(20);
    }) << QStringList{"--fit", "159x96", "--dither", "floyd-steinberg", "--brightness", "20"};
    QTest::newRow("atkinson, contrast, invert") << DialogSetup([](ImportPictureDialog& d) {
      Choose(Child<QComboBox>(d, "ComboBoxDither"), mirelo::Dither::Atkinson);
      Child<QSlider>(d, "SliderContrast")->setValue(-30);
      Child<QCheckBox>(d, "CheckBoxInvert")->setChecked(true);
    }) << QStringList{"--fit", "159x96", "--dither", "atkinson", "--contrast", "-30", "--invert"};
    QTest::newRow("ordered into a box") << DialogSetup([](ImportPictureDialog& d) {
      Choose(Child<QComboBox>(d, "ComboBoxDither"), mirelo::Dither::Ordered);
      Child<QSpinBox>(d, "SpinBoxBoxWidth")->setValue(60);
      Child<QSpinBox>(d, "SpinBoxBoxHeight")->setValue(255);
    }) << QStringList{"--fit", "60x255", "--dither", "ordered"};
    QTest::newRow("original size, threshold back to auto") << DialogSetup([](ImportPictureDialog& d) {
      Child<QRadioButton>(d, "RadioSizeOriginal")->setChecked(true);
      Child<QSlider>(d, "SliderThreshold")->setValue(200);
      Child<QCheckBox>(d, "CheckBoxAutoThreshold")->setChecked(true);
    }) << QStringList{};
  }
  void dialog_settings_writeWhatConvertWrites() {
    QFETCH(DialogSetup, setup);
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString png = WritePng(dir, QStringLiteral("photo.png"), Photo());
    QString error;
    std::optional<mirelo::DecodedPicture> picture = mirelo::DecodePicture(png, error);
    QVERIFY2(picture, qPrintable(error));
    const ImportSources sources{{png, std::move(*picture)}};
    ImportPictureDialog dialog(nullptr, sources, QSize(159, 96));
    setup(dialog);
    QVERIFY(dialog.Result());
    const mirelo::ConvertSettings settings = dialog.Settings();
    const std::optional<mirelo::MonoImage> mono = mirelo::ConvertFrame(sources[0].Picture, 0, settings, error);
    QVERIFY(mono);
    // What the preview shows is what OK writes.
    QCOMPARE(ToQByteArray(mirelo::StandardBmpBytes(*dialog.Result())), ToQByteArray(mirelo::StandardBmpBytes(*mono)));
    QCOMPARE(ToQByteArray(mirelo::StandardBmpBytes(*mono)), ConvertBytes(png, args, dir.filePath("cli.bmp")));
  }

  // Each change shows at once: the slider's every value, a dither, the frames stepped through.
  void dialog_changes_redrawThePreviewAtOnce() {
    QTemporaryDir dir;
    const QString gif = WriteGif(dir, QStringLiteral("anim.gif"), {100, 100, 100});
    QString error;
    std::optional<mirelo::DecodedPicture> picture = mirelo::DecodePicture(gif, error);
    QVERIFY(picture);
    const QString png = WritePng(dir, QStringLiteral("photo.png"), Photo());
    std::optional<mirelo::DecodedPicture> photo = mirelo::DecodePicture(png, error);
    QVERIFY(photo);
    const ImportSources sources{{png, std::move(*photo)}, {gif, std::move(*picture)}};
    ImportPictureDialog dialog(nullptr, sources, QSize(159, 96));
    auto* threshold = Child<QSlider>(dialog, "SliderThreshold");
    auto* preview = dialog.findChild<QWidget*>(QStringLiteral("ImportPreview"));
    QVERIFY(preview);
    Choose(Child<QComboBox>(dialog, "ComboBoxDither"), mirelo::Dither::None);
    const mirelo::MonoImage before = *dialog.Result();
    // Dragging: the slider's value moves with tracking, each step redrawn before the button is let go.
    threshold->setSliderDown(true);
    threshold->setSliderPosition(250);
    QVERIFY(dialog.Result()->Rows != before.Rows);
    QVERIFY(!Child<QCheckBox>(dialog, "CheckBoxAutoThreshold")->isChecked());
    threshold->setSliderDown(false);
    const mirelo::MonoImage dark = *dialog.Result();
    Choose(Child<QComboBox>(dialog, "ComboBoxDither"), mirelo::Dither::FloydSteinberg);
    QVERIFY(!threshold->isEnabled());
    QVERIFY(dialog.Result()->Rows != dark.Rows);
    // Four frames in all: the photo, then the animation's three.
    auto* next = Child<QPushButton>(dialog, "ButtonNextFrame");
    auto* previous = Child<QPushButton>(dialog, "ButtonPreviousFrame");
    QVERIFY(!previous->isEnabled());
    for (int i = 1; i < 4; ++i) QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(dialog.ShownFrame(), 3);
    QVERIFY(!next->isEnabled());
    QCOMPARE(dialog.Result()->Width, 144);  // 24 x 16 enlarged into the LCD
    QCOMPARE(dialog.Result()->Height, 96);
    QVERIFY(Child<QLabel>(dialog, "LabelFrame")->text().contains(QStringLiteral("anim.gif")));
  }

  // The gallery: every method at the LCD's size with its figure, made off the window's thread; a photo
  // opens on the proposed dither and a drawing on the threshold; a click on a tile chooses its method.
  void dialog_gallery_showsEveryMethod_andAClickChoosesOne() {
    QTemporaryDir dir;
    QImage drawing(200, 120, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
      QPainter painter(&drawing);
      painter.fillRect(QRect(40, 30, 120, 60), Qt::black);
    }
    QString error;
    for (const auto& [picture, proposed] :
         {std::pair{Photo(), mirelo::kPhotoDither}, std::pair{drawing, mirelo::Dither::None}}) {
      std::optional<mirelo::DecodedPicture> decoded =
          mirelo::DecodePicture(WritePng(dir, QStringLiteral("p.png"), picture), error);
      QVERIFY(decoded);
      const ImportSources sources{{QStringLiteral("p.png"), std::move(*decoded)}};
      ImportPictureDialog dialog(nullptr, sources, QSize(159, 96));
      dialog.resize(1100, 900);
      dialog.show();
      auto* gallery = dialog.findChild<DitherGallery*>(QStringLiteral("DitherGallery"));
      QVERIFY(gallery);
      QCOMPARE(dialog.Settings().Method, proposed);
      QTRY_VERIFY(gallery->Ready());
      QCOMPARE(gallery->Tiles().size(), mirelo::Dithers().size());
      // At the LCD's size, whatever the dialog's own size setting.
      Child<QRadioButton>(dialog, "RadioSizeOriginal")->setChecked(true);
      QTRY_VERIFY(gallery->Ready());
      const QSize fitted = mirelo::FitInside(picture.size(), QSize(159, 96));
      QCOMPARE(gallery->Tiles()[0].Image.Width, fitted.width());
      QCOMPARE(gallery->Tiles()[0].Image.Height, fitted.height());
      Child<QRadioButton>(dialog, "RadioSizeLcd")->setChecked(true);
      QTRY_VERIFY(gallery->Ready());
      const auto& tiles = gallery->Tiles();
      const std::size_t blue =
          static_cast<std::size_t>(std::find_if(tiles.begin(), tiles.end(),
                                                [](const auto& t) { return t.Method == mirelo::Dither::BlueNoise; }) -
                                   tiles.begin());
      QCOMPARE(gallery->Tiles()[blue].Method, mirelo::Dither::BlueNoise);
      QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->TileRect(blue).center());
      QCOMPARE(dialog.Settings().Method, mirelo::Dither::BlueNoise);
      QCOMPARE(dialog.Result()->Rows, gallery->Tiles()[blue].Image.Rows);
    }
  }

  void importPicture_intoSlot5_fillsItAndSelectsSlot6_asOneUndoStep() {
    QTemporaryDir dir;
    TestWindow w;
    const QString png = WritePng(dir, QStringLiteral("logo.png"), Photo());
    const QByteArray source = ReadFile(png);
    QTest::mouseClick(w.p()->SpeedButtonPic[4], Qt::LeftButton);
    const int steps = w.form->UndoStack().count();
    w.dialogs.ImportAnswers << QStringList{png};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("logo.bmp"));
    QVERIFY(w.form->Action(EditorCommand::ImportPicture)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_I)));
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList());
    QCOMPARE(w.dialogs.ConvertLcd, QSize(w.project().LcdWidth, w.project().LcdHeight));
    QCOMPARE(w.dialogs.ProposedPicture, dir.filePath(QStringLiteral("logo.bmp")));
    QCOMPARE(FileOf(w, 4), dir.filePath(QStringLiteral("logo.bmp")));
    QVERIFY(w.project().IsSlotUsed(4));
    QCOMPARE(w.project().CurrentPic, 5);
    QVERIFY(w.p()->SpeedButtonPic[5]->isChecked());
    QCOMPARE(ReadFile(png), source);
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("logo.bmp"))),
             ConvertBytes(png, {"--fit", "159x96", "--dither", "threshold"}, dir.filePath("cli.bmp")));
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    w.form->Action(EditorCommand::Undo)->trigger();
    QVERIFY(!w.project().IsSlotUsed(4));
    QCOMPARE(w.project().CurrentPic, 4);
    // The next import starts where the last picture is.
    w.form->Action(EditorCommand::Redo)->trigger();
    w.form->Action(EditorCommand::ImportPicture)->trigger();  // cancelled
    QCOMPARE(w.dialogs.ImportFolders, (QStringList{QString(), QFileInfo(png).absolutePath()}));
  }

  // A 1-bit BMP's own name is never proposed over it; a dropped picture of another kind is converted.
  void importPicture_fromABmpOrADrop_proposesAFreeNameBesideTheSource() {
    QTemporaryDir dir;
    TestWindow w;
    QImage grey = Photo(40, 30).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(grey.save(dir.filePath(QStringLiteral("scan.bmp")), "BMP"));
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    DropFiles(w.p()->SpeedButtonPic[2], {dir.filePath(QStringLiteral("scan.bmp"))});
    QCOMPARE(w.dialogs.ConvertFramesShown, 1);  // offered for conversion, not refused as "not 1-bit"
    QCOMPARE(w.dialogs.ProposedPicture, dir.filePath(QStringLiteral("scan-1bit.bmp")));
    QVERIFY(!w.project().IsSlotUsed(2));  // the save dialog cancelled

    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("scan-1bit.bmp"));
    DropFiles(w.p()->SpeedButtonPic[2], {dir.filePath(QStringLiteral("scan.bmp"))});
    QCOMPARE(FileOf(w, 2), dir.filePath(QStringLiteral("scan-1bit.bmp")));
    QCOMPARE(w.project().CurrentPic, 3);
  }

  // A picture the load command refuses reaches the import by every way in: the refusal's button, the
  // command line, a drop on the window; a drawing is rendered for the size it is converted to.
  void picture_everyWayIn_reachesTheImport_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("name");
    QTest::newRow("load command, PNG") << "load"
                                       << "logo.png";
    QTest::newRow("load command, 8-bit BMP") << "load"
                                             << "deep.bmp";
    QTest::newRow("command line, PNG") << "start"
                                       << "logo.png";
    QTest::newRow("command line, SVG") << "start"
                                       << "line.svg";
    QTest::newRow("dropped on the window") << "drop"
                                           << "logo.png";
  }
  void picture_everyWayIn_reachesTheImport() {
    QFETCH(QString, way);
    QFETCH(QString, name);
    if (name.endsWith(u".svg") && !QImageReader::supportedImageFormats().contains("svg")) {
      QSKIP("this build's Qt has no SVG image plug-in");
    }
    QTemporaryDir dir;
    WritePng(dir, QStringLiteral("logo.png"), Photo());
    QVERIFY(
        Photo(40, 30).convertToFormat(QImage::Format_Grayscale8).save(dir.filePath(QStringLiteral("deep.bmp")), "BMP"));
    // A line a fifth of a unit wide in a drawing 20 units wide: drawn at that size it would be a grey
    // column one pixel wide, enlarged to many.
    WriteFile(dir, QStringLiteral("line.svg"),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" )"
              R"(fill="white"/><rect x="10" width="0.2" height="10" fill="black"/></svg>)");
    const QString source = dir.filePath(name);
    const QString converted = dir.filePath(QStringLiteral("converted.bmp"));
    TestWindow w;
    QTest::mouseClick(w.p()->SpeedButtonPic[3], Qt::LeftButton);
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(160, 96));
    w.dialogs.SavePictureAnswers << converted;
    if (way == u"load") {
      w.dialogs.OpenAnswers << source << source;
      QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);  // OK: refused, nothing else
      QCOMPARE(w.dialogs.ImportOffers.size(), 1);
      QCOMPARE(w.dialogs.ConvertFramesShown, 0);
      w.dialogs.ImportOfferAnswers << true;
      QTest::mouseClick(w.p()->ButtonLoadAni, Qt::LeftButton);
      QCOMPARE(w.dialogs.ImportOffers.size(), 2);
      QCOMPARE(w.dialogs.ImportOffers[1], w.dialogs.ImportOffers[0]);
      QCOMPARE(w.dialogs.ImportOffers[0], BitmapCheckText(mirelo::CheckMonoBitmap(mirelo::ToFsPath(source)).Check));
    } else if (way == u"start") {
      StartWindow(*w.form, {source});
    } else {
      DropFiles(w.form.get(), {source});
    }
    QCOMPARE(w.dialogs.Messages, QStringList());
    QCOMPARE(w.dialogs.ConvertFramesShown, 1);
    QCOMPARE(FileOf(w, 3), converted);
    QVERIFY(w.form->ProjectPath().isEmpty());
    if (name.endsWith(u".svg")) {
      const QImage result = LoadMonoPicturePreview(converted);
      QCOMPARE(result.size(), QSize(160, 80));
      int dark = 0;
      for (int x = 0; x < result.width(); ++x) dark += qGray(result.pixel(x, 40)) < 128;
      QVERIFY2(dark >= 1 && dark <= 3, qPrintable(QString::number(dark)));
    }
  }

  // The proposal is beside the source and names no file that is there, the source least of all.
  void importPicture_proposal_isAFreeNameBesideTheSource_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("png") << "logo.png" << QStringList{} << "logo.bmp";
    QTest::newRow("png, taken twice") << "logo.png" << QStringList{"logo.bmp", "logo-2.bmp"} << "logo-3.bmp";
    QTest::newRow("bmp of 24 bits") << "logo.bmp" << QStringList{} << "logo-1bit.bmp";
    QTest::newRow("bmp, taken") << "logo.bmp" << QStringList{"logo-1bit.bmp"} << "logo-1bit-2.bmp";
  }
  void importPicture_proposal_isAFreeNameBesideTheSource() {
    QFETCH(QString, source);
    QFETCH(QStringList, present);
    QFETCH(QString, proposed);
    QTemporaryDir dir;
    TestWindow w;
    QVERIFY(Photo(40, 30).save(dir.filePath(source)));
    for (const QString& name : present) WriteFile(dir, name, "taken");
    w.dialogs.ImportAnswers << QStringList{dir.filePath(source)};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.ProposedPicture, dir.filePath(proposed));
  }

  void importGif_fourFrames_intoSlots17To20_withTheirHolds() {
    QTemporaryDir dir;
    QTemporaryDir out;
    TestWindow w;
    const QString gif = WriteGif(dir, QStringLiteral("wave.gif"), {10, 20, 50, 0});
    QTest::mouseClick(w.p()->SpeedButtonPic[16], Qt::LeftButton);
    w.c()->ScrollBarEndX->setValue(30);  // a motion the frame does not keep
    QCOMPARE(w.project().Settings[16].EndXValue(), 30);
    const int steps = w.form->UndoStack().count();
    w.dialogs.ImportAnswers << QStringList{gif};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SetFolderAnswers << out.path();
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList());
    QCOMPARE(w.dialogs.ConvertFramesShown, 4);
    QCOMPARE(w.dialogs.ProposedSetFolder, dir.path());
    QCOMPARE(Files(out), (QStringList{"wave-01.bmp", "wave-02.bmp", "wave-03.bmp", "wave-04.bmp"}));
    const int holds[] = {1, 2, 5, 0};
    for (int i = 0; i < 4; ++i) {
      const mirelo::PictureSettings& s = w.project().Settings[16 + i];
      QCOMPARE(FileOf(w, 16 + i), out.filePath(QStringLiteral("wave-0%1.bmp").arg(i + 1)));
      QCOMPARE(static_cast<int>(s.Delay()), holds[i]);
      QCOMPARE(s.EndXValue(), s.StartXValue());
      QCOMPARE(s.EndYValue(), s.StartYValue());
    }
    QCOMPARE(w.project().CurrentPic, 19);
    QCOMPARE(
        ControlsDiffer(
            w,
            mirelo::ProjectState{
                w.project(), w.c()->ComboBoxAniVer->currentIndex(), w.p()->RadioButtonHorizontal->isChecked(), {}, {}}),
        QString());
    QCOMPARE(w.form->UndoStack().count(), steps + 1);
    w.form->Action(EditorCommand::Undo)->trigger();
    for (int i = 16; i < 20; ++i) QVERIFY(!w.project().IsSlotUsed(i));
  }

  void importGif_thirtyFrames_fillsTwentySlotsAndSaysTenWereLeftOut() {
    QTemporaryDir dir;
    TestWindow w;
    const QString gif = WriteGif(dir, QStringLiteral("long.gif"), std::vector<int>(30, 40));
    w.dialogs.ImportAnswers << QStringList{gif};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SetFolderAnswers << dir.filePath(QStringLiteral("frames"));
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    for (int i = 0; i < mirelo::kSlotCount; ++i) {
      QVERIFY(w.project().IsSlotUsed(i));
      QCOMPARE(static_cast<int>(w.project().Settings[i].Delay()), 4);
    }
    QCOMPARE(QDir(dir.filePath(QStringLiteral("frames"))).entryList(QDir::Files).size(), 20);
    QCOMPARE(w.dialogs.Messages, QStringList{FramesLeftOutMessage(10)});
    QVERIFY(w.dialogs.Messages.first().contains(QStringLiteral("10")));
  }

  // Several files go into consecutive slots with the same settings, each as its own frame.
  void importSeveral_files_goIntoConsecutiveSlots() {
    QTemporaryDir dir;
    TestWindow w;
    const QString a = WritePng(dir, QStringLiteral("a.png"), Photo());
    const QString b = WriteGif(dir, QStringLiteral("b.gif"), {30, 20000});  // the second beyond the longest hold
    QTest::mouseClick(w.p()->SpeedButtonPic[1], Qt::LeftButton);
    w.dialogs.ImportAnswers << QStringList{a, b};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SetFolderAnswers << dir.filePath(QStringLiteral("set"));
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList());
    QCOMPARE(FileOf(w, 1), dir.filePath(QStringLiteral("set/a-01.bmp")));
    QCOMPARE(FileOf(w, 3), dir.filePath(QStringLiteral("set/a-03.bmp")));
    QCOMPARE(static_cast<int>(w.project().Settings[2].Delay()), 3);
    QCOMPARE(static_cast<int>(w.project().Settings[3].Delay()), mirelo::kMaxDelay);
    QCOMPARE(w.project().CurrentPic, 4);
  }

  // Files past slot 20 are counted, not read: a damaged one among them is no reason to refuse the rest.
  void importSeveral_pastTheLastSlot_areCountedUnread() {
    QTemporaryDir dir;
    TestWindow w;
    const QString a = WritePng(dir, QStringLiteral("a.png"), Photo());
    const QString b = WritePng(dir, QStringLiteral("b.png"), Photo());
    const QString damaged = WriteFile(dir, QStringLiteral("c.png"), ReadFile(a).left(100));
    const QString gif = WriteGif(dir, QStringLiteral("d.gif"), {10, 10, 10});
    QTest::mouseClick(w.p()->SpeedButtonPic[18], Qt::LeftButton);
    w.dialogs.ImportAnswers << QStringList{a, b, damaged, gif};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SetFolderAnswers << dir.filePath(QStringLiteral("set"));
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.ConvertFramesShown, 2);
    QCOMPARE(w.dialogs.Messages, QStringList{FramesLeftOutMessage(4)});
    QCOMPARE(FileOf(w, 19), dir.filePath(QStringLiteral("set/a-02.bmp")));
  }

  // A cancel at any step leaves the project, the undo stack and the disk as they were.
  void import_cancelledAtEachStep_changesNothing_data() {
    QTest::addColumn<bool>("animation");
    QTest::addColumn<int>("step");  // the answer left out: 0 open, 1 decoding, 2 conversion, 3 save or folder,
                                    // 4 the question of replacing files
    for (bool animation : {false, true}) {
      for (int step = 0; step < (animation ? 5 : 4); ++step) {
        QTest::addRow("%s, step %d", animation ? "animation" : "picture", step) << animation << step;
      }
    }
  }
  void import_cancelledAtEachStep_changesNothing() {
    QFETCH(bool, animation);
    QFETCH(int, step);
    QTemporaryDir dir;
    TestWindow w;
    const QString source = animation ? WriteGif(dir, QStringLiteral("anim.gif"), {10, 20})
                                     : WritePng(dir, QStringLiteral("logo.png"), Photo());
    // For the question, the folder already holds one of the set's names.
    if (animation) WriteFile(dir, QStringLiteral("anim-01.bmp"), "old");
    const QStringList before = Files(dir);
    const int steps = w.form->UndoStack().count();
    if (step > 0) w.dialogs.ImportAnswers << QStringList{source};
    w.dialogs.CancelWork = step == 1;
    if (step > 2) w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    if (step > 3) w.dialogs.SetFolderAnswers << dir.path();
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList());
    QCOMPARE(w.dialogs.YesNoQuestions.size(), step == 4 ? 1 : 0);
    QCOMPARE(Files(dir), before);
    if (animation) QCOMPARE(ReadFile(dir.filePath(QStringLiteral("anim-01.bmp"))), QByteArray("old"));
    QCOMPARE(w.form->UndoStack().count(), steps);
    QVERIFY(!w.project().IsSlotUsed(0));
    QCOMPARE(w.project().CurrentPic, 0);
  }

  // The decoding keeps the window's events going: meanwhile the import command is disabled and another
  // import, from the menu or a drop on a slot, is refused; afterwards the command is back.
  void import_whileOneRuns_anotherIsRefused() {
    QTemporaryDir dir;
    TestWindow w;
    const QString first = WritePng(dir, QStringLiteral("first.png"), Photo());
    const QString second = WritePng(dir, QStringLiteral("second.png"), Photo(60, 40));
    QAction* import = w.form->Action(EditorCommand::ImportPicture);
    bool disabledMeanwhile = false;
    w.dialogs.WhileWorkRuns = [&] {
      disabledMeanwhile = !import->isEnabled();
      import->trigger();
      w.form->ImportPictures(3, {second});
    };
    w.dialogs.ImportAnswers << QStringList{first} << QStringList{second};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("first.bmp"));
    import->trigger();
    QVERIFY(disabledMeanwhile);
    QCOMPARE(w.dialogs.WorkRuns, 1);
    QCOMPARE(w.dialogs.ImportAnswers.size(), 1);  // the second answer was never asked for
    QCOMPARE(FileOf(w, 0), dir.filePath(QStringLiteral("first.bmp")));
    QVERIFY(!w.project().IsSlotUsed(3));
    QVERIFY(import->isEnabled());
  }

  // The real progress dialog, cancelled while a large picture decodes: the decoding stops, nothing is
  // imported, no message is shown, and the next import works.
  void import_cancelledWhileALargePictureDecodes_changesNothing() {
    QTemporaryDir dir;
    TestWindow w;
    const QString large = WriteFile(dir, QStringLiteral("large.png"),
                                    ToBytes(mirelo::fixtures::WritePng(
                                        6000, 4000,
                                        [](int x, int y) -> std::array<std::uint8_t, 4> {
                                          return {std::uint8_t(x ^ y), 0, 0, 255};
                                        },
                                        false, 1, 1)));
    w.dialogs.RealProgress = true;
    w.dialogs.ImportAnswers << QStringList{large};
    // Cancelled as soon as the progress dialog is up, whatever the machine's load: a fixed delay could let
    // the decoding end first.
    w.dialogs.WhileWorkRuns = [&w] {
      auto* poll = new QTimer(w.form.get());
      QObject::connect(poll, &QTimer::timeout, poll, [&w, poll] {
        if (auto* progress = w.form->findChild<QProgressDialog*>()) {
          poll->deleteLater();
          Q_EMIT progress->canceled();
        }
      });
      poll->start(1);
    };
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList());
    QCOMPARE(w.dialogs.ConvertFramesShown, 0);
    QVERIFY(!w.project().IsSlotUsed(0));
    QCOMPARE(w.form->UndoStack().count(), 0);

    const QString small = WritePng(dir, QStringLiteral("small.png"), Photo());
    w.dialogs.ImportAnswers << QStringList{small};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("small.bmp"));
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(FileOf(w, 0), dir.filePath(QStringLiteral("small.bmp")));
  }

  // Replacing files of the set only after the question says yes.
  void importGif_intoAFolderWithItsNames_replacesThemAfterTheQuestion() {
    QTemporaryDir dir;
    TestWindow w;
    const QString gif = WriteGif(dir, QStringLiteral("anim.gif"), {10, 20});
    WriteFile(dir, QStringLiteral("anim-02.bmp"), "old");
    w.dialogs.ImportAnswers << QStringList{gif};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.dialogs.SetFolderAnswers << dir.path();
    w.dialogs.YesNoAnswers << true;
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.YesNoQuestions, QStringList{ReplaceFilesQuestion(dir.path(), 1, QStringLiteral("anim-02.bmp"))});
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("anim-02.bmp"))).startsWith("BM"));
    QCOMPARE(FileOf(w, 1), dir.filePath(QStringLiteral("anim-02.bmp")));
  }

  // Hostile files: refused with a message naming the file and the engine's reason, nothing loaded.
  void import_hostileFile_isRefusedWithItsReason_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bomb") << ToBytes(mirelo::fixtures::PngBomb(30000, 30000))
                          << QStringLiteral("30000 x 30000 is 900.0 megapixels, more than the 100 a picture may have");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Photo().save(&buffer, "PNG");
    QTest::newRow("truncated PNG") << png.left(png.size() / 2)
                                   << QStringLiteral("damaged PNG: the file ends before its picture does");
    QTest::newRow("not a picture") << QByteArray("hello\n") << QStringLiteral("not a picture Qt reads");
    QByteArray bmp;
    QBuffer bmpBuffer(&bmp);
    bmpBuffer.open(QIODevice::WriteOnly);
    Photo().save(&bmpBuffer, "BMP");
    QTest::newRow("BMP cut in half") << bmp.left(bmp.size() / 2)
                                     << QStringLiteral("damaged BMP: the file ends before its picture does");
    QTest::newRow("PNG going on past its rows")
        << ToBytes(mirelo::fixtures::PngWithDataPastRows(100, 100, false, 256))
        << QStringLiteral("damaged PNG: the compressed data goes on past the last row");
  }
  void import_hostileFile_isRefusedWithItsReason() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    TestWindow w;
    const QString path = WriteFile(dir, QStringLiteral("hostile.png"), bytes);
    w.dialogs.ImportAnswers << QStringList{path};
    w.dialogs.ConvertAnswers << DefaultConvertSettings(QSize(159, 96));
    w.form->Action(EditorCommand::ImportPicture)->trigger();
    QCOMPARE(w.dialogs.Messages.size(), 1);
    QVERIFY2(w.dialogs.Messages[0].contains(path) && w.dialogs.Messages[0].contains(reason),
             qPrintable(w.dialogs.Messages[0]));
    QCOMPARE(w.dialogs.ConvertFramesShown, 0);
    QVERIFY(!w.project().IsSlotUsed(0));
    QCOMPARE(w.form->UndoStack().count(), 0);
  }

  void textPicture_chineseLine_isAdmittedAndNotBlank() {
    QTemporaryDir dir;
    TestWindow w;
    mirelo::TextPictureSettings text;
    text.Text = QStringLiteral("新年快乐");
    text.Family = DefaultTextFamily();
    text.PixelSize = 16;
    text.Lcd = QSize(159, 96);
    w.dialogs.TextAnswers << text;
    w.dialogs.SavePictureAnswers << dir.filePath(QStringLiteral("greeting.bmp"));
    w.form->Action(EditorCommand::TextPicture)->trigger();
    QCOMPARE(w.dialogs.Messages, QStringList());
    QCOMPARE(FileOf(w, 0), dir.filePath(QStringLiteral("greeting.bmp")));
    QCOMPARE(w.project().PicSize[0].Width, 159);
    QCOMPARE(w.project().PicSize[0].Height, 96);
    QVERIFY(DarkPixels(FileOf(w, 0)) > 50);
    QCOMPARE(w.project().CurrentPic, 1);
  }

  void textPicture_cancelledInTheDialogOrTheSave_changesNothing_data() {
    QTest::addColumn<bool>("inDialog");
    QTest::newRow("dialog") << true;
    QTest::newRow("save") << false;
  }
  void textPicture_cancelledInTheDialogOrTheSave_changesNothing() {
    QFETCH(bool, inDialog);
    QTemporaryDir dir;
    TestWindow w;
    mirelo::TextPictureSettings text;
    text.Text = QStringLiteral("hi");
    text.Family = DefaultTextFamily();
    if (!inDialog) w.dialogs.TextAnswers << text;
    w.form->Action(EditorCommand::TextPicture)->trigger();
    QCOMPARE(w.dialogs.ProposedPicture.isEmpty(), inDialog);
    QCOMPARE(w.dialogs.Messages, QStringList());
    QVERIFY(!w.project().IsSlotUsed(0));
    QCOMPARE(w.form->UndoStack().count(), 0);
  }

  // The dialog draws what is typed, and admits nothing while nothing is typed.
  void textDialog_typedText_isDrawnLive() {
    TextPictureDialog dialog(nullptr, QSize(159, 96));
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    Child<QPlainTextEdit>(dialog, "TextEditLines")->setPlainText(QStringLiteral("你好\nmirelo"));
    QVERIFY(ok->isEnabled());
    QVERIFY(dialog.Result());
    const int textHeight = dialog.Result()->Picture.Height;
    QVERIFY(textHeight > 16 && textHeight < 96);
    Child<QRadioButton>(dialog, "RadioSizeLcd")->setChecked(true);
    QCOMPARE(dialog.Result()->Picture.Height, 96);
    QCOMPARE(dialog.Settings().Lcd, std::optional<QSize>(QSize(159, 96)));
  }

  // The import dialog starts as it was last accepted (a cancel keeps nothing): size mode and box, a method
  // chosen by hand, a threshold set by hand, the mixing and the scan; brightness, contrast and invert start
  // at theirs. A method left at the picture's proposal stays each picture's own. "Defaults" gives back the
  // untouched dialog's settings, and values the controls would not take are left at their defaults.
  void importDialog_remembersItsSettings_andDefaultsBringAFirstRunBack() {
    QTemporaryDir dir;
    QSettings memory(dir.filePath(QStringLiteral("mirelo.ini")), QSettings::IniFormat);
    QImage drawing(200, 120, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
      QPainter painter(&drawing);
      painter.fillRect(QRect(40, 30, 120, 60), Qt::black);
    }
    QString error;
    std::optional<mirelo::DecodedPicture> photo =
        mirelo::DecodePicture(WritePng(dir, QStringLiteral("photo.png"), Photo()), error);
    std::optional<mirelo::DecodedPicture> logo =
        mirelo::DecodePicture(WritePng(dir, QStringLiteral("logo.png"), drawing), error);
    QVERIFY(photo && logo);
    const ImportSources photos{{QStringLiteral("photo.png"), std::move(*photo)}};
    const ImportSources logos{{QStringLiteral("logo.png"), std::move(*logo)}};
    const QSize lcd(159, 96);
    const mirelo::ConvertSettings untouchedPhoto = ImportPictureDialog(nullptr, photos, lcd).Settings();
    const mirelo::ConvertSettings untouchedLogo = ImportPictureDialog(nullptr, logos, lcd).Settings();
    QCOMPARE(untouchedPhoto.Method, mirelo::kPhotoDither);
    QCOMPARE(untouchedLogo.Method, mirelo::Dither::None);
    {
      ImportPictureDialog dialog(nullptr, photos, lcd, &memory);
      QVERIFY(dialog.Settings() == untouchedPhoto);  // an empty memory: a first run
      Child<QSpinBox>(dialog, "SpinBoxBoxWidth")->setValue(60);
      Child<QSpinBox>(dialog, "SpinBoxBoxHeight")->setValue(40);
      Choose(Child<QComboBox>(dialog, "ComboBoxDither"), mirelo::Dither::Atkinson);
      Child<QComboBox>(dialog, "ComboBoxTone")->setCurrentIndex(1);
      Child<QCheckBox>(dialog, "CheckBoxSerpentine")->setChecked(false);
      Child<QSlider>(dialog, "SliderBrightness")->setValue(20);
      Child<QCheckBox>(dialog, "CheckBoxInvert")->setChecked(true);
      dialog.accept();
    }
    {
      ImportPictureDialog cancelled(nullptr, photos, lcd, &memory);
      Child<QRadioButton>(cancelled, "RadioSizeOriginal")->setChecked(true);
      Choose(Child<QComboBox>(cancelled, "ComboBoxDither"), mirelo::Dither::Bayer4);
      cancelled.reject();
    }
    mirelo::ConvertSettings kept = untouchedLogo;
    kept.Box = QSize(60, 40);
    kept.Method = mirelo::Dither::Atkinson;
    kept.Mix = mirelo::ToneMix::Perceptual;
    kept.Serpentine = false;
    {
      // Another picture, a drawing: the method chosen by hand is kept over the drawing's own proposal.
      ImportPictureDialog again(nullptr, logos, lcd, &memory);
      QVERIFY(Child<QRadioButton>(again, "RadioSizeBox")->isChecked());
      QVERIFY(again.Settings() == kept);
      QVERIFY(again.Result());
      again.findChild<QPushButton*>(QStringLiteral("ButtonDefaults"))->click();
      QVERIFY(again.Settings() == untouchedLogo);
      QVERIFY(Child<QRadioButton>(again, "RadioSizeLcd")->isChecked());
      // Accepted at the proposal, with a threshold by hand: the next picture gets its own proposal.
      Child<QSlider>(again, "SliderThreshold")->setValue(90);
      again.accept();
    }
    {
      ImportPictureDialog next(nullptr, photos, lcd, &memory);
      QCOMPARE(next.Settings().Method, mirelo::kPhotoDither);
      QVERIFY(!Child<QCheckBox>(next, "CheckBoxAutoThreshold")->isChecked());
      QCOMPARE(Child<QSlider>(next, "SliderThreshold")->value(), 90);
      Choose(Child<QComboBox>(next, "ComboBoxDither"), mirelo::Dither::None);
      QCOMPARE(next.Settings().Threshold, std::optional<int>(90));
    }
    // Values no control takes.
    for (const auto& [key, value] :
         {std::pair{"size", QVariant(QStringLiteral("huge"))}, std::pair{"boxWidth", QVariant(100000)},
          std::pair{"dither", QVariant(7)}, std::pair{"threshold", QVariant(QStringLiteral("dark"))},
          std::pair{"mix", QVariant(QStringLiteral("warm"))},
          std::pair{"serpentine", QVariant(QStringLiteral("maybe"))}}) {
      memory.setValue(QStringLiteral("ImportPicture/") + QString::fromLatin1(key), value);
    }
    QVERIFY(ImportPictureDialog(nullptr, photos, lcd, &memory).Settings() == untouchedPhoto);
    // A picture too large for its own size opens fitted to the LCD even when the original size was kept.
    memory.setValue(QStringLiteral("ImportPicture/size"), QStringLiteral("original"));
    QCOMPARE(ImportPictureDialog(nullptr, photos, lcd, &memory).Settings().Size, mirelo::SizeMode::Original);
    std::optional<mirelo::DecodedPicture> wide =
        mirelo::DecodePicture(WritePng(dir, QStringLiteral("wide.png"), Photo(mirelo::kMaxPictureSide + 1, 20)), error);
    QVERIFY(wide);
    const ImportSources wides{{QStringLiteral("wide.png"), std::move(*wide)}};
    QCOMPARE(ImportPictureDialog(nullptr, wides, lcd, &memory).Settings().Size, mirelo::SizeMode::Fit);
  }

  // The text dialog starts as it was last accepted (not as it was cancelled), from a settings file of the
  // test's own; "defaults" brings a first run's back, the text staying.
  void textDialog_remembersItsFontSizeAlignmentAndSizeMode() {
    QTemporaryDir dir;
    QSettings memory(dir.filePath(QStringLiteral("mirelo.ini")), QSettings::IniFormat);
    mirelo::TextPictureSettings first;
    {
      TextPictureDialog dialog(nullptr, QSize(159, 96), &memory);
      first = dialog.Settings();
      Child<QPlainTextEdit>(dialog, "TextEditLines")->setPlainText(QStringLiteral("你好"));
      Child<QSpinBox>(dialog, "SpinBoxPixelSize")->setValue(24);
      Child<QCheckBox>(dialog, "CheckBoxBold")->setChecked(true);
      Child<QComboBox>(dialog, "ComboBoxAlign")->setCurrentIndex(2);
      Child<QRadioButton>(dialog, "RadioSizeLcd")->setChecked(true);
      dialog.accept();
    }
    {
      TextPictureDialog cancelled(nullptr, QSize(159, 96), &memory);
      Child<QSpinBox>(cancelled, "SpinBoxPixelSize")->setValue(40);
      cancelled.reject();
    }
    TextPictureDialog again(nullptr, QSize(159, 96), &memory);
    const mirelo::TextPictureSettings s = again.Settings();
    QCOMPARE(s.Family, first.Family);
    QCOMPARE(s.PixelSize, 24);
    QVERIFY(s.Bold);
    QCOMPARE(s.Align, mirelo::TextAlign::Right);
    QCOMPARE(s.Lcd, std::optional<QSize>(QSize(159, 96)));
    Child<QPlainTextEdit>(again, "TextEditLines")->setPlainText(QStringLiteral("留下"));
    again.findChild<QPushButton*>(QStringLiteral("ButtonDefaults"))->click();
    mirelo::TextPictureSettings defaults = first;
    defaults.Text = QStringLiteral("留下");
    QVERIFY(again.Settings() == defaults);
    // A settings file's values the controls would not take are left at their defaults.
    memory.setValue(QStringLiteral("TextPicture/pixelSize"), 100000);
    memory.setValue(QStringLiteral("TextPicture/align"), 7);
    TextPictureDialog hostile(nullptr, QSize(159, 96), &memory);
    QCOMPARE(hostile.Settings().PixelSize, first.PixelSize);
    QCOMPARE(hostile.Settings().Align, first.Align);
  }
};

QTEST_MAIN(WindowImportTest)
#include "window_import_test.moc"
