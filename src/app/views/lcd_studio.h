#pragma once

// The enlarged LCD view: a resizable window showing the LCD mock-up at an integer zoom of 2 to 8, with an
// optional pixel grid. With the view tool it mirrors the mock-up, the still display and the running
// preview alike. The motion tool shows the current slot's picture where it comes to rest, the outlines of
// its start and end and the path of the preview's steps, and its outlines can be dragged; the pencil and
// the fill touch up the current slot's picture. The view only draws and reports gestures: the window
// makes every change, so each is an undo step like any other and the view saves nothing by itself.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <vector>

#include "bmp/picture_edit.h"
#include "preview/timeline.h"

class StudioEnvironment;
class LcdView;
class StudioCanvas;
class StudyControls;

enum class StudioTool { View, Motion, Pencil, Fill };

class LcdStudio : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinZoom = 2;
  static constexpr int kMaxZoom = 8;
  static constexpr int kDefaultZoom = 4;
  // Device pixels of room around the LCD, and in the motion tool around the start and end outlines too,
  // so a picture that slides in from outside can still be seen and grabbed.
  static constexpr int kMargin = 8;

  LcdStudio(StudioEnvironment& form, LcdView* lcd, QWidget* parent = nullptr);

  int Zoom() const;
  void SetZoom(int zoom);
  StudioTool Tool() const { return tool_; }
  void SetTool(StudioTool tool);
  StudioCanvas* Canvas() { return canvas_; }

  // The LCD as the canvas shows it, one pixel a device pixel, before zoom, grid and outlines.
  QImage LcdImage() const;
  // The path dots of the current slot's move (the motion tool), and whether the move arrives.
  const mirelo::MovePath& Path() const { return path_; }
  // Where the canvas draws device pixel (x, y), and the device pixel under a canvas point.
  QPoint CanvasPoint(int x, int y) const;
  mirelo::PixelPoint DevicePixelAt(QPointF canvasPoint) const;

  // The window's project changed: outlines, path and picture are drawn again.
  void Refresh();
  // The mock-up drew a frame: only the LCD pixels that changed are drawn again, unless the preview started
  // or stopped (the motion tool's outlines come or go with it).
  void FollowSurface();
  // Whether the zoom follows the window's size: until the user chooses one.
  bool ZoomFollowsWindow() const { return zoomFollows_; }
  // The previous and the next playing slot's pictures, faint, where they come to rest (and in the motion
  // tool where they start): shown now, and as the toggle and the opacity are.
  bool OnionShown() const;
  QColor OnionTint(bool previous) const;

  QSpinBox* SpinBoxZoom;
  QCheckBox* CheckBoxGrid;
  QToolButton* ToolView;
  QToolButton* ToolMotion;
  QToolButton* ToolPencil;
  QToolButton* ToolFill;
  QPushButton* ButtonInvert;
  QPushButton* ButtonClearPicture;
  QPushButton* ButtonNewPicture;
  QPushButton* ButtonSavePicture;
  QLabel* LabelPathNote;
  QCheckBox* CheckBoxFitZoom;
  QCheckBox* CheckBoxOnion;
  QSpinBox* SpinBoxOnionOpacity;  // percent
  StudyControls* Study;

 private:
  friend class StudioCanvas;
  void Relayout();
  void FitZoom();
  // Scrolls so the LCD's corner stays where it was in the view (`before`), and the LCD in view.
  void KeepLcdInView(QPoint before);
  void LoadOnions();
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  struct Onion {
    QImage Tinted;  // the picture's dark pixels in the tint, the rest transparent
    QPoint Rest;
    QPoint Start;
  };

  StudioEnvironment& form_;
  LcdView* lcd_;
  QPoint origin_{-kMargin, -kMargin};  // the device pixel at the canvas's top-left
  QScrollArea* scroll_;
  StudioCanvas* canvas_;
  StudioTool tool_ = StudioTool::View;
  mirelo::MovePath path_;
  bool shownPlaying_ = false;  // whether the preview ran when the view was last refreshed
  bool zoomFollows_ = true;
  bool fitting_ = false;
  std::vector<Onion> onions_;
};

// The zoomed drawing surface of the enlarged view and its mouse gestures.
class StudioCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit StudioCanvas(LcdStudio& studio);
  bool Dragging() const { return drag_ != Drag::None; }
  // Asks to draw again only the canvas under the LCD pixels that differ from those drawn last.
  void UpdateChangedPixels();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Drag { None, Start, End, Pencil };
  LcdStudio& studio_;
  Drag drag_ = Drag::None;
  mirelo::PixelPoint pressedAt_;
  QImage drawn_;  // the LCD as the last paint took it
};
