/*
 * Lets a benchmark drive the window with nobody at the screen: each override returns at once with
 * a fixed answer, apart from the one that runs the work it is given. Only the path of the picture
 * to load varies. The benchmark sets it before it triggers the load, and the window then gets it
 * back through the open-picture call.
 */
#pragma once

// The window's dialogs for the benchmarks: the picture to load is set beforehand, every other dialog is
// cancelled and every question answered with its safe choice; messages go to stderr.

#include <cstdio>

#include "app/dialogs/ui_dialogs.h"

class BenchDialogs : public UiDialogs {
 public:
  // Stays set between calls, so each later load gets the same path until it is assigned again;
  // until the first assignment the path is empty.
  QString picture;
  QString GetOpenPictureFileName(QWidget*) override { return picture; }
  QString GetSaveAniFileName(QWidget*, const QString&) override { return {}; }
  QString GetOpenDocumentFileName(QWidget*) override { return {}; }
  QString GetSaveProjectFileName(QWidget*, const QString&) override { return {}; }
  SaveChangesAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveChangesAnswer::Discard; }
  // Hands the caller's own proposal back, so this result always holds a value, unlike the other
  // optional answers here.
  std::optional<mirelo::Orientation> AskOrientation(QWidget*, const QString&, mirelo::Orientation proposed) override {
    return proposed;
  }
  QString GetPictureFolder(QWidget*, const QString&, const QString&) override { return {}; }
  bool AskRestoreRecovery(QWidget*, const QString&, const QString&) override { return false; }
  std::optional<GifExportChoice> GetGifExport(QWidget*, const QString&, bool) override { return std::nullopt; }
  // The work runs on the calling thread and has ended before this returns. The flag is const and
  // stays false, so the work is never told to stop. It is a local, so the work must not keep a
  // reference to it.
  bool RunCancellable(QWidget*, const QString&, const CancellableWork& work) override {
    const std::atomic<bool> cancelled{false};
    work(cancelled);
    return true;
  }
  std::optional<QSize> GetNewPictureSize(QWidget*, QSize) override { return std::nullopt; }
  PictureSaveChoice AskPictureSave(QWidget*, const QString&, const QString&) override {
    return PictureSaveChoice::Cancel;
  }
  // The text goes in as an argument, not as the format, so a percent sign in a message prints as
  // it is.
  void ShowMessage(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  bool ShowMessageOfferingImport(QWidget* parent, const QString& text) override {
    ShowMessage(parent, text);
    return false;
  }
  void ShowAbout(QWidget*, const QString&, const QString&) override {}
  QStringList GetImportPictureFileNames(QWidget*, const QString&) override { return {}; }
  std::optional<mirelo::ConvertSettings> GetConvertSettings(QWidget*, const ImportSources&, QSize) override {
    return std::nullopt;
  }
  std::optional<mirelo::TextPictureSettings> GetTextPicture(QWidget*, QSize) override { return std::nullopt; }
  QString GetSavePictureFileName(QWidget*, const QString&) override { return {}; }
  QString GetPictureSetFolder(QWidget*, const QString&) override { return {}; }
  bool AskYesNo(QWidget*, const QString&) override { return false; }
  std::optional<mirelo::VideoRequest> GetVideoRequest(QWidget*, const QString&, const mirelo::VideoInfo&,
                                                      int) override {
    return std::nullopt;
  }
  // An empty optional, not 0 or the length passed in, so that no answer can't be taken for a
  // number.
  std::optional<std::int64_t> GetRunLength(QWidget*, std::int64_t, bool) override { return std::nullopt; }
  std::optional<SlotsSettingChoice> GetSlotsSetting(QWidget*, int, const mirelo::PictureSettings&) override {
    return std::nullopt;
  }
};
