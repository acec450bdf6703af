#pragma once

// The window's dialogs and message boxes behind one small interface, so tests can script the chosen
// files and read back the exact texts.

#include <QString>

class QWidget;

class UiDialogs {
 public:
  virtual ~UiDialogs() = default;
  // The picture to load ("Bitmaps (*.bmp)", with a preview pane); empty when cancelled.
  virtual QString GetOpenPictureFileName(QWidget* parent) = 0;
  // The animation file to write ("开机动画 (*.ani)", proposing "noname.ani"); empty when cancelled.
  virtual QString GetSaveAniFileName(QWidget* parent) = 0;
  // A modal box with the text, one OK button and no title of its own.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // The program's version, licence and home.
  virtual void ShowAbout(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The real Qt dialogs.
class QtUiDialogs : public UiDialogs {
 public:
  QString GetOpenPictureFileName(QWidget* parent) override;
  QString GetSaveAniFileName(QWidget* parent) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  void ShowAbout(QWidget* parent, const QString& title, const QString& text) override;
};
