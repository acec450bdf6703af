#pragma once

// The window's dialogs and message boxes behind one small interface, so tests can script the chosen
// files and read back the exact texts.

#include <QFileIconProvider>
#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

#include "app/dialogs/import_sources.h"
#include "app/dialogs/timing_dialogs.h"
#include "document/picture_convert.h"
#include "document/text_picture.h"
#include "document/video_frames.h"
#include "presets/motion_preset.h"
#include "project/device_models.h"

class QMessageBox;
class QWidget;

// Sets the text of a message box that is about to be shown so that the box fits the screen's available
// room: QMessageBox bounds its own width, not its height, so a text too tall for the room keeps in the box
// the lines that fit, and the whole of it in the box's details, which scroll.
void SetBoundedText(QMessageBox& box, const QString& text);

enum class SaveChangesAnswer { Save, Discard, Cancel };

// The animation exports: a GIF (delays in hundredths), or a lossless animated WebP or PNG (times in ms).
enum class ExportFormat { Gif, Webp, Apng };

struct GifExportChoice {
  QString Path;
  int Scale = 1;   // each LCD pixel as Scale x Scale pixels, 1 .. 8
  int Passes = 1;  // of an endless animation
  ExportFormat Format = ExportFormat::Gif;
};

enum class PictureSaveChoice { Copy, Overwrite, Cancel };

// A motion preset as the preset dialog sets it up.
struct PresetChoice {
  mirelo::MotionPreset Preset = mirelo::MotionPreset::SlideIn;
  mirelo::Side From = mirelo::Side::Left;
  int Ticks = 50;    // 10 ms ticks
  int Distance = 0;  // pixels; 0 for the preset's own
  int MaxSlots = mirelo::kDefaultPresetSlots;
  friend bool operator==(const PresetChoice&, const PresetChoice&) = default;
};

namespace mirelo {
class EditingDocument;
}

// Long work: it runs away from the window's thread and must look at `cancelled` when it can.
using CancellableWork = std::function<void(const std::atomic<bool>& cancelled)>;

class UiDialogs {
 public:
  virtual ~UiDialogs() = default;
  // The picture to load ("Bitmaps (*.bmp)", with a preview pane); empty when cancelled.
  virtual QString GetOpenPictureFileName(QWidget* parent) = 0;
  // The animation file to write ("开机动画 (*.ani)", proposing `proposed`: "noname.ani" or the file the
  // project was last saved as or opened from). The dialog itself asks nothing about an existing file: the
  // window asks when it is not one it opened or saved as (AskYesNo), so a dialog that asks on its own
  // would ask twice.
  virtual QString GetSaveAniFileName(QWidget* parent, const QString& proposed) = 0;
  // A project file or an animation file to open; empty when cancelled.
  virtual QString GetOpenDocumentFileName(QWidget* parent) = 0;
  // The project file to write ("*.json", proposing `proposed`); asks before replacing a file.
  virtual QString GetSaveProjectFileName(QWidget* parent, const QString& proposed) = 0;
  // "Save the changes to `name`?" with Save, Discard and Cancel.
  virtual SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& name) = 0;
  // The pictures of animation file `name` fit both orientations: which one they were made for, `proposed`
  // being the model's own; nothing when cancelled.
  virtual std::optional<mirelo::Orientation> AskOrientation(QWidget* parent, const QString& name,
                                                            mirelo::Orientation proposed) = 0;
  // Another folder for the pictures of an animation file, since `taken` cannot take them, as `question`
  // says; empty when cancelled.
  virtual QString GetPictureFolder(QWidget* parent, const QString& taken, const QString& question) = 0;
  // Where to export the animation, as a GIF, a WebP or an APNG ("*.gif", "*.webp", "*.apng", proposing
  // `proposed`, a GIF), at
  // which scale and, for an endless animation, how many passes; nothing when cancelled.
  virtual std::optional<GifExportChoice> GetGifExport(QWidget* parent, const QString& proposed, bool endless) = 0;
  // Runs the work while a progress dialog with `label` and a cancel button is up; false when cancelled.
  virtual bool RunCancellable(QWidget* parent, const QString& label, const CancellableWork& work) = 0;
  // The program did not end cleanly last time: restore the unsaved work on `name`, last written at `when`?
  virtual bool AskRestoreRecovery(QWidget* parent, const QString& name, const QString& when) = 0;
  // The size of a new picture, proposing `proposed` (the LCD size); nothing when cancelled.
  virtual std::optional<QSize> GetNewPictureSize(QWidget* parent, QSize proposed) = 0;
  // An edited picture from elsewhere: write it as the copy `copy` beside `source`, or over the source.
  virtual PictureSaveChoice AskPictureSave(QWidget* parent, const QString& source, const QString& copy) = 0;
  // A modal box with the text, one OK button and no title of its own.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // The same box with a button 导入… beside OK: true when the user chose to import.
  virtual bool ShowMessageOfferingImport(QWidget* parent, const QString& text) = 0;
  // The program's version, licence and home.
  virtual void ShowAbout(QWidget* parent, const QString& title, const QString& text) = 0;

  // Importing pictures of any kind. The pictures to import, of every format Qt reads here; several may be
  // chosen, starting in `folder` (the last picture's, when the project has one); empty when cancelled.
  virtual QStringList GetImportPictureFileNames(QWidget* parent, const QString& folder) = 0;
  // How to turn the decoded pictures into two tones for an LCD of `lcd`, with a live preview of each frame;
  // nothing when cancelled.
  virtual std::optional<mirelo::ConvertSettings> GetConvertSettings(QWidget* parent, const ImportSources& sources,
                                                                    QSize lcd) = 0;
  // A picture of text for an LCD of `lcd`, with the same preview; nothing when cancelled.
  virtual std::optional<mirelo::TextPictureSettings> GetTextPicture(QWidget* parent, QSize lcd) = 0;
  // The 1-bit BMP to write ("*.bmp", proposing `proposed`); asks before replacing a file; empty when cancelled.
  virtual QString GetSavePictureFileName(QWidget* parent, const QString& proposed) = 0;
  // The folder that takes a set of pictures, starting in `proposed`; empty when cancelled.
  virtual QString GetPictureSetFolder(QWidget* parent, const QString& proposed) = 0;
  // A question answered with yes or no.
  virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
  // A video's import: the range, the count of frames (at most `room`) and how they are picked; nothing when
  // cancelled.
  virtual std::optional<mirelo::VideoRequest> GetVideoRequest(QWidget* parent, const QString& path,
                                                              const mirelo::VideoInfo& info, int room) = 0;

  // Timing (timing_dialogs.h). The length to fit the run into, proposing `currentMs`, the run's or, for an
  // endless loop (`pass`), one pass's; nothing when cancelled.
  virtual std::optional<std::int64_t> GetRunLength(QWidget* parent, std::int64_t currentMs, bool pass) = 0;
  // One setting for `count` slots selected together, starting from the current slot's `current`; nothing
  // when cancelled.
  virtual std::optional<SlotsSettingChoice> GetSlotsSetting(QWidget* parent, int count,
                                                            const mirelo::PictureSettings& current) = 0;
  // A motion preset for the current slot of `document` (or its group), starting from `proposed`, with its
  // path, its slots and its time shown before it is applied; nothing when cancelled (also where no dialog
  // is scripted).
  virtual std::optional<PresetChoice> GetMotionPreset(QWidget* parent, const mirelo::EditingDocument& document,
                                                      const PresetChoice& proposed);
};

// The real Qt dialogs.
// The type Qt's own file dialogs show for a file: the system names *.ani an animated cursor, but here it is
// a boot animation, and a project file is more than any JSON file.
class MireloFileTypes : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override;
};

class QtUiDialogs : public UiDialogs {
 public:
  QString GetOpenPictureFileName(QWidget* parent) override;
  QString GetSaveAniFileName(QWidget* parent, const QString& proposed) override;
  QString GetOpenDocumentFileName(QWidget* parent) override;
  QString GetSaveProjectFileName(QWidget* parent, const QString& proposed) override;
  SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& name) override;
  std::optional<mirelo::Orientation> AskOrientation(QWidget* parent, const QString& name,
                                                    mirelo::Orientation proposed) override;
  QString GetPictureFolder(QWidget* parent, const QString& taken, const QString& question) override;
  bool AskRestoreRecovery(QWidget* parent, const QString& name, const QString& when) override;
  std::optional<GifExportChoice> GetGifExport(QWidget* parent, const QString& proposed, bool endless) override;
  bool RunCancellable(QWidget* parent, const QString& label, const CancellableWork& work) override;
  std::optional<QSize> GetNewPictureSize(QWidget* parent, QSize proposed) override;
  PictureSaveChoice AskPictureSave(QWidget* parent, const QString& source, const QString& copy) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  bool ShowMessageOfferingImport(QWidget* parent, const QString& text) override;
  void ShowAbout(QWidget* parent, const QString& title, const QString& text) override;
  QStringList GetImportPictureFileNames(QWidget* parent, const QString& folder) override;
  std::optional<mirelo::ConvertSettings> GetConvertSettings(QWidget* parent, const ImportSources& sources,
                                                            QSize lcd) override;
  std::optional<mirelo::TextPictureSettings> GetTextPicture(QWidget* parent, QSize lcd) override;
  QString GetSavePictureFileName(QWidget* parent, const QString& proposed) override;
  QString GetPictureSetFolder(QWidget* parent, const QString& proposed) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
  // In video_import_dialog.cpp.
  std::optional<mirelo::VideoRequest> GetVideoRequest(QWidget* parent, const QString& path,
                                                      const mirelo::VideoInfo& info, int room) override;
  // In timing_dialogs.cpp.
  std::optional<std::int64_t> GetRunLength(QWidget* parent, std::int64_t currentMs, bool pass) override;
  std::optional<SlotsSettingChoice> GetSlotsSetting(QWidget* parent, int count,
                                                    const mirelo::PictureSettings& current) override;
  // In motion_preset_dialog.cpp.
  std::optional<PresetChoice> GetMotionPreset(QWidget* parent, const mirelo::EditingDocument& document,
                                              const PresetChoice& proposed) override;
};
