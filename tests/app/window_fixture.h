#pragma once

// Shared fixture of the window tests: scripted dialogs, a clock and timers stepped by hand, and small
// 1-bit bitmaps written on the fly.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/dialogs/motion_preset_dialog.h"
#include "app/dialogs/video_import_dialog.h"
#include "app/views/preview_timing.h"
#include "app/window/form_mirelo.h"
#include "app/window/studio_host.h"
#include "document/mono_qimage.h"
#include "document/paths.h"
#include "support/ani_bytes.h"
#include "support/mono_bmp.h"
#include "support/qt_files.h"

// Runs `ask`, which opens a modal dialog, and hands the dialog to `look` once it is up; the dialog is then
// closed with Escape, or with its first button (or closed outright) when Escape does not close it.
inline void WhileModal(const std::function<void()>& ask, const std::function<void(QWidget*)>& look) {
  bool seen = false;
  std::function<void()> poll;
  poll = [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
      QTimer::singleShot(10, poll);
      return;
    }
    seen = true;
    look(modal);
    QTest::keyClick(modal, Qt::Key_Escape);
    if (QApplication::activeModalWidget() != modal) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->buttons().constFirst()->click();
    } else {
      modal->close();
    }
  };
  QTimer::singleShot(0, poll);
  ask();
  QVERIFY(seen);
}

class ScriptedDialogs : public UiDialogs {
 public:
  QStringList OpenAnswers;  // taken first to last; an empty string cancels
  QStringList SaveAnswers;
  QStringList OpenDocumentAnswers;
  QStringList SaveProjectAnswers;
  QList<SaveChangesAnswer> SaveChangesAnswers;  // a question left without an answer cancels
  QStringList Messages;
  QStringList Questions;    // the name each unsaved-changes question named
  QString ProposedAni;      // what the last animation save dialog proposed
  QString ProposedProject;  // and the last project save dialog
  int OpenCalls = 0;
  int SaveCalls = 0;
  std::function<void()> WhileSaveDialogOpen;  // runs inside the save dialog, before it answers

  QString GetOpenPictureFileName(QWidget*) override {
    ++OpenCalls;
    return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst();
  }
  QString GetSaveAniFileName(QWidget*, const QString& proposed) override {
    ++SaveCalls;
    ProposedAni = proposed;
    if (WhileSaveDialogOpen) WhileSaveDialogOpen();
    return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
  }
  QString GetOpenDocumentFileName(QWidget*) override {
    return OpenDocumentAnswers.isEmpty() ? QString() : OpenDocumentAnswers.takeFirst();
  }
  QString GetSaveProjectFileName(QWidget*, const QString& proposed) override {
    ProposedProject = proposed;
    return SaveProjectAnswers.isEmpty() ? QString() : SaveProjectAnswers.takeFirst();
  }
  // The orientation question: each proposal, and the answers (none left cancels).
  QList<mirelo::Orientation> OrientationProposals;
  QList<mirelo::Orientation> OrientationAnswers;
  std::optional<mirelo::Orientation> AskOrientation(QWidget*, const QString&, mirelo::Orientation proposed) override {
    OrientationProposals << proposed;
    if (OrientationAnswers.isEmpty()) return std::nullopt;
    return OrientationAnswers.takeFirst();
  }
  QStringList TakenFolders;     // each folder the user was told is taken
  QStringList FolderQuestions;  // and what they were told about it
  QStringList FolderAnswers;
  QString GetPictureFolder(QWidget*, const QString& taken, const QString& question) override {
    TakenFolders << taken;
    FolderQuestions << question;
    return FolderAnswers.isEmpty() ? QString() : FolderAnswers.takeFirst();
  }
  std::optional<GifExportChoice> GifAnswer;  // none cancels
  QString ProposedGif;
  bool GifEndless = false;
  bool CancelWork = false;  // the user cancels while the work runs
  int WorkRuns = 0;
  std::optional<GifExportChoice> GetGifExport(QWidget*, const QString& proposed, bool endless) override {
    ProposedGif = proposed;
    GifEndless = endless;
    return std::exchange(GifAnswer, std::nullopt);
  }
  std::function<void()> WhileWorkRuns;  // runs before the work, as if the user acted meanwhile
  bool RealProgress = false;            // the real progress dialog and its thread run the work
  bool RunCancellable(QWidget* parent, const QString& label, const CancellableWork& work) override {
    ++WorkRuns;
    if (WhileWorkRuns) std::exchange(WhileWorkRuns, nullptr)();
    if (RealProgress) return QtUiDialogs().RunCancellable(parent, label, work);
    const std::atomic<bool> cancelled{CancelWork};
    work(cancelled);
    return !CancelWork;
  }
  QStringList RecoveryOffers;   // the name each offer named
  QList<bool> RecoveryAnswers;  // none left declines
  bool AskRestoreRecovery(QWidget*, const QString& name, const QString&) override {
    RecoveryOffers << name;
    return !RecoveryAnswers.isEmpty() && RecoveryAnswers.takeFirst();
  }
  // The enlarged view's questions: a new picture's size, copy or over the source.
  std::optional<QSize> NewPictureSize;  // none cancels
  QSize ProposedPictureSize;
  QList<PictureSaveChoice> PictureSaveAnswers;  // none left cancels
  QStringList PictureSaveQuestions;             // source and copy of each
  std::optional<QSize> GetNewPictureSize(QWidget*, QSize proposed) override {
    ProposedPictureSize = proposed;
    return NewPictureSize;
  }
  PictureSaveChoice AskPictureSave(QWidget*, const QString& source, const QString& copy) override {
    PictureSaveQuestions << source + u'|' + copy;
    return PictureSaveAnswers.isEmpty() ? PictureSaveChoice::Cancel : PictureSaveAnswers.takeFirst();
  }
  SaveChangesAnswer AskSaveChanges(QWidget*, const QString& name) override {
    Questions << name;
    return SaveChangesAnswers.isEmpty() ? SaveChangesAnswer::Cancel : SaveChangesAnswers.takeFirst();
  }
  void ShowMessage(QWidget*, const QString& text) override { Messages << text; }
  QStringList ImportOffers;        // messages shown with the button 导入…
  QList<bool> ImportOfferAnswers;  // none left answers OK
  bool ShowMessageOfferingImport(QWidget*, const QString& text) override {
    ImportOffers << text;
    return !ImportOfferAnswers.isEmpty() && ImportOfferAnswers.takeFirst();
  }
  void ShowAbout(QWidget*, const QString& title, const QString& text) override { Abouts << title + u'\n' + text; }
  QStringList Abouts;

  // Importing: each answer taken first to last; an empty list, or none left, cancels.
  QList<QStringList> ImportAnswers;
  QStringList ImportFolders;  // the folder each import dialog started in
  QStringList GetImportPictureFileNames(QWidget*, const QString& folder) override {
    ImportFolders << folder;
    return ImportAnswers.isEmpty() ? QStringList() : ImportAnswers.takeFirst();
  }
  // The conversion dialog: each answer in turn (nothing cancels); what it was shown.
  QList<std::optional<mirelo::ConvertSettings>> ConvertAnswers;
  int ConvertFramesShown = 0;
  QSize ConvertLcd;
  std::optional<mirelo::ConvertSettings> GetConvertSettings(QWidget*, const ImportSources& sources,
                                                            QSize lcd) override {
    ConvertFramesShown = static_cast<int>(AllFrames(sources).size());
    ConvertLcd = lcd;
    return ConvertAnswers.isEmpty() ? std::nullopt : ConvertAnswers.takeFirst();
  }
  QList<std::optional<mirelo::TextPictureSettings>> TextAnswers;
  std::optional<mirelo::TextPictureSettings> GetTextPicture(QWidget*, QSize) override {
    return TextAnswers.isEmpty() ? std::nullopt : TextAnswers.takeFirst();
  }
  QStringList SavePictureAnswers;
  QString ProposedPicture;
  QString GetSavePictureFileName(QWidget*, const QString& proposed) override {
    ProposedPicture = proposed;
    return SavePictureAnswers.isEmpty() ? QString() : SavePictureAnswers.takeFirst();
  }
  QStringList SetFolderAnswers;
  QString ProposedSetFolder;
  QString GetPictureSetFolder(QWidget*, const QString& proposed) override {
    ProposedSetFolder = proposed;
    return SetFolderAnswers.isEmpty() ? QString() : SetFolderAnswers.takeFirst();
  }
  // The video dialog: the real one, driven by the steps and then its OK clicked (no steps cancels); the
  // room it was given.
  std::function<void(VideoImportDialog&)> VideoDialogSteps;
  int VideoRoom = -1;
  std::optional<mirelo::VideoRequest> GetVideoRequest(QWidget*, const QString& path, const mirelo::VideoInfo& info,
                                                      int room) override {
    VideoRoom = room;
    if (!VideoDialogSteps) return std::nullopt;
    VideoImportDialog dialog(nullptr, path, info, room);
    VideoDialogSteps(dialog);
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    if (!ok->isEnabled()) return std::nullopt;
    QTest::mouseClick(ok, Qt::LeftButton);
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    return dialog.Request();
  }
  // The preset dialog: the real one, driven by the steps and then its OK clicked (no steps cancels); what
  // it was proposed.
  std::function<void(MotionPresetDialog&)> PresetDialogSteps;
  std::optional<PresetChoice> ProposedPreset;
  std::optional<PresetChoice> GetMotionPreset(QWidget*, const mirelo::EditingDocument& document,
                                              const PresetChoice& proposed) override {
    ProposedPreset = proposed;
    if (!PresetDialogSteps) return std::nullopt;
    MotionPresetDialog dialog(nullptr, document, proposed);
    PresetDialogSteps(dialog);
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    if (!ok->isEnabled()) return std::nullopt;
    QTest::mouseClick(ok, Qt::LeftButton);
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
  }
  QStringList YesNoQuestions;
  QList<bool> YesNoAnswers;  // none left answers no
  bool AskYesNo(QWidget*, const QString& text) override {
    YesNoQuestions << text;
    return !YesNoAnswers.isEmpty() && YesNoAnswers.takeFirst();
  }
  // The timing dialogs, real ones driven by the steps given and then answered with OK; no steps cancel.
  std::function<void(RunLengthDialog&)> RunLengthSteps;
  std::optional<std::int64_t> GetRunLength(QWidget*, std::int64_t currentMs, bool pass) override {
    if (!RunLengthSteps) return std::nullopt;
    RunLengthDialog dialog(nullptr, currentMs, pass);
    RunLengthSteps(dialog);
    return dialog.TargetMs();
  }
  std::function<void(SlotsSettingDialog&)> SlotsSettingSteps;
  int SlotsSettingCount = 0;  // the slots the last dialog was asked for
  std::optional<SlotsSettingChoice> GetSlotsSetting(QWidget*, int count,
                                                    const mirelo::PictureSettings& current) override {
    SlotsSettingCount = count;
    if (!SlotsSettingSteps) return std::nullopt;
    SlotsSettingDialog dialog(nullptr, count, current);
    SlotsSettingSteps(dialog);
    return dialog.Choice();
  }
};

class ManualClock : public PreviewClock {
 public:
  qint64 Now = 1'000'000;  // on a hundredth boundary
  qint64 NowMs() const override { return Now; }
};

class ManualTimer : public OneShotTimer {
 public:
  void Start(int ms) override {
    active = true;
    interval = ms;
    ++starts;
  }
  void Stop() override { active = false; }
  bool IsActive() const override { return active; }
  int Interval() const override { return interval; }
  void Fire() {
    active = false;
    if (OnTimeout) OnTimeout();
  }
  bool active = false;
  int interval = 0;
  int starts = 0;
};

// The window with hand-stepped time, keeping its settings and its recovery file in a folder of its own
// (or in `home`, shared by windows that stand for two runs of the program).
struct TestWindow {
  ScriptedDialogs dialogs;
  ManualClock* clock = nullptr;
  ManualTimer* aniTimer = nullptr;
  ManualTimer* stepTimer = nullptr;
  ManualTimer* studyTimer = nullptr;
  ManualTimer* recoveryTimer = nullptr;
  QTemporaryDir ownHome;
  QStringList RecoveryWindows;  // each recovery file restored into a window of its own
  std::unique_ptr<TFormMirelo> form;

  explicit TestWindow(const QString& home = {}) {
    PreviewTiming timing;
    auto c = std::make_unique<ManualClock>();
    auto a = std::make_unique<ManualTimer>();
    auto s = std::make_unique<ManualTimer>();
    clock = c.get();
    aniTimer = a.get();
    stepTimer = s.get();
    timing.Clock = std::move(c);
    timing.AniTimer = std::move(a);
    timing.StepTimer = std::move(s);
    auto study = std::make_unique<ManualTimer>();
    studyTimer = study.get();
    timing.StudyTimer = std::move(study);
    const QDir folder(home.isEmpty() ? ownHome.path() : home);
    WindowSetup setup;
    setup.SettingsFile = folder.filePath(QStringLiteral("mirelo.ini"));
    setup.DataFolder = folder.filePath(QStringLiteral("data"));
    auto r = std::make_unique<ManualTimer>();
    recoveryTimer = r.get();
    setup.RecoveryTimer = std::move(r);
    setup.OpenRecoveryWindow = [this](const QString& file) { RecoveryWindows << file; };
    form = std::make_unique<TFormMirelo>(dialogs, std::move(timing), std::move(setup));
  }
  PicturePanel* p() { return form->Pictures(); }
  ConfigPanel* c() { return form->Configs(); }
  mirelo::AnimationProject& project() { return form->Project(); }
  const mirelo::PlayRun& run() { return form->Preview().Run(); }
  // Fires the step timer at the next change of the clock's hundredths.
  void NextStep() {
    clock->Now += stepTimer->interval;
    stepTimer->Fire();
  }
  // Lets the armed TimerAni run out.
  void RunAniTimer() {
    clock->Now += aniTimer->interval;
    aniTimer->Fire();
  }
  QString Caption() { return p()->ButtonPreViewAni->text(); }
  bool LcdDark(int x, int y) { return p()->ImagePreView->Surface().pixel(x, y) != qRgb(255, 255, 255); }
};

// What the controls show that differs from the state; empty when they show it.
inline QString ControlsDiffer(TestWindow& w, const mirelo::ProjectState& s) {
  const mirelo::AnimationProject& p = s.Project;
  const mirelo::PictureSettings& r = p.Settings[p.CurrentPic];
  QStringList wrong;
  auto check = [&](const char* what, int shown, int held) {
    if (shown != held)
      wrong << QStringLiteral("%1 shows %2, holds %3").arg(QLatin1StringView(what)).arg(shown).arg(held);
  };
  check("width", w.p()->ScrollBarWidth->value(), p.LcdWidth);
  check("height", w.p()->ScrollBarHeight->value(), p.LcdHeight);
  check("model", w.c()->ComboBoxAniVer->currentIndex(), s.ModelRow);
  check("horizontal", w.p()->RadioButtonHorizontal->isChecked(), s.Horizontal);
  check("slot button", w.p()->SlotGroup->checkedId(), p.CurrentPic);
  check("startX", w.c()->ScrollBarStartX->value(), r.StartXValue());
  check("startY", w.c()->ScrollBarStartY->value(), r.StartYValue());
  check("endX", w.c()->ScrollBarEndX->value(), r.EndXValue());
  check("endY", w.c()->ScrollBarEndY->value(), r.EndYValue());
  check("moveX", w.c()->ScrollBarMoveX->value(), r.MoveX);
  check("moveY", w.c()->ScrollBarMoveY->value(), r.MoveY);
  check("times", w.c()->ScrollBarTimes->value(), p.Header.Times);
  check("endless", w.c()->CheckBoxAlwaysDelay->isChecked(), r.Delay() == mirelo::kEndlessDelay);
  if (r.Delay() != mirelo::kEndlessDelay) check("delay", w.c()->ScrollBarDelay->value(), r.Delay());
  check("moveClear", w.c()->RadioButtonMoveClearYes->isChecked(), r.MoveClear != 0);
  check("dispClear", w.c()->RadioButtonDispClearYes->isChecked(), r.DispClear != 0);
  check("size label", w.p()->LabelPicSize->text() != QStringLiteral(" "), p.IsSlotUsed(p.CurrentPic));
  return wrong.join(QStringLiteral("; "));
}

// Pixel (x, y) of a picture, counted from its top-left; true is a dark pixel (bitmap bit 0).
using mirelo::FromFsPath;
using mirelo::LoadMonoPicturePreview;
using mirelo::ToFsPath;

using PixelFn = std::function<bool(int x, int y)>;

struct BmpOptions {
  bool topDown = false;
  std::uint16_t bitsPerPixel = 1;
  std::uint32_t pixelOffset = 62;
  std::uint32_t compression = 0;
  bool whiteFirst = false;  // palette entry 0 white
};

// A 1-bit bitmap's bytes. `dark` is the picture as a viewer shows it, so with palette entry 0 white its
// dark pixels are the bitmap's 1 bits.
inline QByteArray MakeBmp(int width, int height, const PixelFn& dark, BmpOptions o = {}) {
  mirelo::fixtures::MonoBmpLayout layout;
  layout.TopDown = o.topDown;
  layout.BitsPerPixel = o.bitsPerPixel;
  layout.PixelOffset = o.pixelOffset;
  layout.Compression = o.compression;
  layout.WhiteFirst = o.whiteFirst;
  const std::vector<std::uint8_t> bytes = mirelo::fixtures::MonoBmp(
      width, height, [&](int x, int y) { return dark(x, y) != o.whiteFirst; }, layout);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The first line of each message: a failed save adds the system's reason on a line of its own.
inline QStringList Headlines(const QStringList& messages) {
  QStringList lines;
  for (const QString& m : messages) lines << m.section(u'\n', 0, 0);
  return lines;
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  return mirelo::testing_support::WriteFile(dir.filePath(name), bytes);
}

using mirelo::testing_support::ReadFile;

inline QByteArray ToQByteArray(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The expected picture block, encoded pixel by pixel from the picture's definition; row padding bits of
// the bitmap are 0, so they come out as 1 in the horizontal encoding.
inline QByteArray ExpectedBlock(const mirelo::PictureSettings& s, int w, int h, const PixelFn& dark, bool horizontal) {
  const PixelFn withPadding = [&](int x, int y) { return x >= w || dark(x, y); };
  return ToQByteArray(horizontal ? mirelo::testing_support::ReferenceHorizontal(s, w, h, withPadding)
                                 : mirelo::testing_support::ReferenceVertical(s, w, h, dark));
}

inline QByteArray ExpectedHeader(const QByteArray& name, std::uint16_t code, int count, int times) {
  return ToQByteArray(mirelo::testing_support::ExpectedHeader(code, name.toStdString(), count, times));
}
