/*
 * Shows the LCD enlarged in a window of its own, where the user can look, drag a picture's motion,
 * draw and fill. LcdStudio holds the tool, the zoom, the traced path and the neighbour pictures;
 * StudioCanvas paints them and turns mouse events into calls on the StudioEnvironment, which
 * carries out the edits. Refresh reads the project anew and lays out the canvas, while new frames
 * on the LCD take the shorter way through FollowSurface and UpdateChangedPixels. Drawing and mouse
 * input share one mapping, made of origin_ and the zoom, so Relayout has to run when either input
 * to it changes.
 */
#include "app/views/lcd_studio.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "app/views/preview_driver.h"
#include "app/views/studio_environment.h"
#include "app/views/study_controls.h"
#include "app/views/study_driver.h"
#include "app/widgets/lcd_view.h"
#include "preview/motion.h"
#include "preview/player.h"

namespace {

const QColor kOutside(184, 184, 184);
const QColor kStartOutline(0, 96, 224);
const QColor kEndOutline(0, 160, 64);
const QColor kArrivingDot(0, 96, 224);
// Marks a motion that does not arrive, both in its dots and in its end outline.
const QColor kNeverDot(224, 40, 40);
const QColor kOnionPrevious(220, 40, 40);
const QColor kOnionNext(40, 80, 230);
// These keys name stored values: under another key, the user's earlier choice would no longer be
// found.
const QString kOnionKey = QStringLiteral("studio/onionSkin");
const QString kOnionOpacityKey = QStringLiteral("studio/onionOpacity");
constexpr int kOnionDefaultOpacity = 35;

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, QButtonGroup* group) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setCheckable(true);
  b->setAutoRaise(false);
  group->addButton(b);
  return b;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Qt::Window makes this a window of its own even with a parent, which still owns it. The
// environment and the LCD view are merely referred to and must outlive it.
LcdStudio::LcdStudio(StudioEnvironment& form, LcdView* lcd, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), lcd_(lcd) {
  setObjectName(QStringLiteral("LcdStudio"));
  setWindowTitle(tr("放大显示"));
  auto* tools = new QButtonGroup(this);
  tools->setExclusive(true);
  ToolView = ToolButton(this, "ToolView", tr("查看"), tools);
  ToolMotion = ToolButton(this, "ToolMotion", tr("运动"), tools);
  ToolPencil = ToolButton(this, "ToolPencil", tr("铅笔"), tools);
  ToolFill = ToolButton(this, "ToolFill", tr("填充"), tools);
  ToolView->setChecked(true);
  ToolMotion->setToolTip(tr("拖动起点或终点的轮廓来设置运动；按住 Ctrl 或 Shift 只移动起点"));
  ToolPencil->setToolTip(tr("左键画黑点，右键画白点；拖动画线，按住 Shift 画直线"));
  ToolFill->setToolTip(tr("左键填黑，右键填白"));
  SpinBoxZoom = new QSpinBox(this);
  SpinBoxZoom->setObjectName(QStringLiteral("SpinBoxZoom"));
  SpinBoxZoom->setRange(kMinZoom, kMaxZoom);
  fitting_ = true;
  SpinBoxZoom->setValue(kDefaultZoom);
  fitting_ = false;
  SpinBoxZoom->setSuffix(QStringLiteral(" x"));
  SpinBoxZoom->setAccessibleName(tr("缩放"));
  CheckBoxGrid = new QCheckBox(tr("像素网格"), this);
  CheckBoxGrid->setObjectName(QStringLiteral("CheckBoxGrid"));
  ButtonInvert = Button(this, "ButtonInvert", tr("反色"));
  ButtonClearPicture = Button(this, "ButtonClearPicture", tr("清空"));
  ButtonNewPicture = Button(this, "ButtonNewPicture", tr("新建图片..."));
  ButtonSavePicture = Button(this, "ButtonSavePicture", tr("保存图片"));
  LabelPathNote = new QLabel(this);
  LabelPathNote->setObjectName(QStringLiteral("LabelPathNote"));
  CheckBoxFitZoom = new QCheckBox(tr("适合窗口"), this);
  CheckBoxFitZoom->setObjectName(QStringLiteral("CheckBoxFitZoom"));
  CheckBoxFitZoom->setToolTip(tr("缩放随窗口大小变化，取放得下的最大整数倍"));
  // Checked before its signal is connected: the handler would call FitZoom, which needs scroll_,
  // and that is not created yet.
  CheckBoxFitZoom->setChecked(true);
  CheckBoxOnion = new QCheckBox(tr("洋葱皮"), this);
  CheckBoxOnion->setObjectName(QStringLiteral("CheckBoxOnion"));
  CheckBoxOnion->setToolTip(tr("淡淡地显示前一张（红）和后一张（蓝）图片停下的位置；运动工具中也显示它们的起点"));
  SpinBoxOnionOpacity = new QSpinBox(this);
  SpinBoxOnionOpacity->setObjectName(QStringLiteral("SpinBoxOnionOpacity"));
  SpinBoxOnionOpacity->setRange(10, 90);
  SpinBoxOnionOpacity->setSingleStep(5);
  SpinBoxOnionOpacity->setSuffix(QStringLiteral(" %"));
  SpinBoxOnionOpacity->setAccessibleName(tr("洋葱皮的不透明度"));
  QSettings& settings = form_.Settings();
  CheckBoxOnion->setChecked(settings.value(kOnionKey, false).toBool());
  // The spin box holds a stored value to its range, so 5 would become 10. Both settings are loaded
  // before their handlers are connected, so reading them does not write them back.
  SpinBoxOnionOpacity->setValue(settings.value(kOnionOpacityKey, kOnionDefaultOpacity).toInt());
  // The slot is asked for through a function, so the controls get the current one at the time of
  // the call and not the one of today's construction.
  Study = new StudyControls(
      form_.Study(), [this] { return form_.Project().CurrentPic; }, {}, this);

  auto* bar = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{ToolView, ToolMotion, ToolPencil, ToolFill}) bar->addWidget(w);
  bar->addSpacing(12);
  bar->addWidget(SpinBoxZoom);
  bar->addWidget(CheckBoxFitZoom);
  bar->addWidget(CheckBoxGrid);
  bar->addWidget(CheckBoxOnion);
  bar->addWidget(SpinBoxOnionOpacity);
  bar->addSpacing(12);
  for (QWidget* w :
       std::initializer_list<QWidget*>{ButtonInvert, ButtonClearPicture, ButtonNewPicture, ButtonSavePicture})
    bar->addWidget(w);
  bar->addStretch(1);
  canvas_ = new StudioCanvas(*this);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("StudioScroll"));
  for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
    bar->setAccessibleName(tr("放大显示"));
  // The scroll area becomes the canvas's parent here, in place of the studio; the canvas reaches
  // the studio through its own reference.
  scroll_->setWidget(canvas_);
  scroll_->setAlignment(Qt::AlignCenter);
  auto* column = new QVBoxLayout(this);
  column->addLayout(bar);
  column->addWidget(Study);
  column->addWidget(scroll_, 1);
  column->addWidget(LabelPathNote);

  // buttonClicked comes from clicks, not from setChecked, so SetTool can check a button without
  // being called again.
  connect(tools, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
    SetTool(b == ToolMotion   ? StudioTool::Motion
            : b == ToolPencil ? StudioTool::Pencil
            : b == ToolFill   ? StudioTool::Fill
                              : StudioTool::View);
  });
  // Fires for the user's changes and for those of FitZoom; fitting_ tells them apart. Both need
  // the Refresh, because the canvas size depends on the zoom.
  connect(SpinBoxZoom, &QSpinBox::valueChanged, this, [this] {
    if (!fitting_) {
      // A zoom the user chose stays, whatever the window's size.
      zoomFollows_ = false;
      // zoomFollows_ is already set, so the check box is brought into line without running its own
      // handler.
      const QSignalBlocker block(CheckBoxFitZoom);
      CheckBoxFitZoom->setChecked(false);
    }
    Refresh();
  });
  connect(CheckBoxFitZoom, &QCheckBox::toggled, this, [this](bool on) {
    zoomFollows_ = on;
    if (on) FitZoom();
  });
  connect(CheckBoxOnion, &QCheckBox::toggled, this, [this](bool on) {
    form_.Settings().setValue(kOnionKey, on);
    canvas_->update();
  });
  connect(SpinBoxOnionOpacity, &QSpinBox::valueChanged, this, [this](int percent) {
    form_.Settings().setValue(kOnionOpacityKey, percent);
    canvas_->update();
  });
  connect(&form_.Study(), &StudyDriver::Changed, canvas_, qOverload<>(&QWidget::update));
  connect(CheckBoxGrid, &QCheckBox::toggled, canvas_, qOverload<>(&QWidget::update));
  connect(lcd_, &LcdView::SurfaceChanged, this, &LcdStudio::FollowSurface);
  connect(ButtonInvert, &QPushButton::clicked, this, [this] { form_.InvertPicture(); });
  connect(ButtonClearPicture, &QPushButton::clicked, this, [this] { form_.ClearPicture(); });
  connect(ButtonNewPicture, &QPushButton::clicked, this, [this] { form_.NewPicture(); });
  connect(ButtonSavePicture, &QPushButton::clicked, this, [this] { form_.SaveCurrentPicture(); });
  // Must come before the measuring below: it gives the canvas its size, by way of Relayout, and
  // the label its text.
  Refresh();
  // Room for the whole LCD at the first zoom, as far as the screen allows.
  const QMargins m = column->contentsMargins();
  QSize want(std::max(bar->sizeHint().width(), canvas_->width() + 2 * scroll_->frameWidth()) + m.left() + m.right(),
             bar->sizeHint().height() + LabelPathNote->sizeHint().height() + canvas_->height() +
                 2 * scroll_->frameWidth() + 2 * column->spacing() + m.top() + m.bottom());
  // The screen's limit comes first and the minimum second, so the minimum wins on a very small
  // screen. An available area of 1920 by 1040 allows at most 1728 by 936.
  if (const QScreen* screen = this->screen()) want = want.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(want.expandedTo(QSize(480, 360)));
}

int LcdStudio::Zoom() const { return SpinBoxZoom->value(); }
// Goes through the spin box, so the value is held to its range, and a change counts as the user's
// own: it switches off the fitting to the window.
void LcdStudio::SetZoom(int zoom) { SpinBoxZoom->setValue(zoom); }

// Serves both the buttons and callers from elsewhere, so it checks the matching button itself. The
// Refresh is needed because the tool decides which image is shown, how far the canvas reaches and
// whether the path note appears.
void LcdStudio::SetTool(StudioTool tool) {
  tool_ = tool;
  QToolButton* b = tool == StudioTool::Motion   ? ToolMotion
                   : tool == StudioTool::Pencil ? ToolPencil
                   : tool == StudioTool::Fill   ? ToolFill
                                                : ToolView;
  b->setChecked(true);
  Refresh();
}

// Called when the LCD's surface changes. The start or end of playing alters the overlays and the
// image's source, so it needs a full Refresh; between those, comparing pixels is enough and avoids
// loading the neighbours for each frame.
void LcdStudio::FollowSurface() {
  if (form_.PreviewPlaying() != shownPlaying_) {
    Refresh();
    return;
  }
  canvas_->UpdateChangedPixels();
}

void LcdStudio::Refresh() {
  // Noted here so that FollowSurface can tell a change of playing state from another frame.
  shownPlaying_ = form_.PreviewPlaying();
  const mirelo::AnimationProject& project = form_.Project();
  const int slot = project.CurrentPic;
  const bool used = project.IsSlotUsed(slot);
  // An unused slot gets an empty path, which by itself keeps the note, the dots and the outlines
  // away.
  path_ = used ? mirelo::TraceMove(project.Settings[slot]) : mirelo::MovePath{};
  ButtonInvert->setEnabled(used);
  ButtonClearPicture->setEnabled(used);
  ButtonSavePicture->setEnabled(used && form_.Edits().Unsaved(project.PicFile[slot]));
  LabelPathNote->setText(tool_ == StudioTool::Motion && !path_.Positions.empty() && !path_.Arrives
                             ? tr("这个运动永远到不了终点：步长越过了终点或为 0")
                             : QString());
  LoadOnions();
  Relayout();
  canvas_->update();
}

// Prepares the neighbour pictures ahead of painting, so that a paint event loads no files. The
// list is rebuilt from nothing and holds at most two entries; a neighbour that does not exist or
// cannot be loaded is left out.
void LcdStudio::LoadOnions() {
  onions_.clear();
  const mirelo::AnimationProject& project = form_.Project();
  const int slot = project.CurrentPic;
  int previous = -1;
  // The slots before and after as they play: one set aside is no neighbour in the animation.
  for (int k = slot - 1; k >= 0 && previous < 0; --k)
    if (project.IsSlotPlayed(k)) previous = k;
  const int next = mirelo::NextUsedSlot(project, slot + 1);
  for (const auto& [k, tint] : {std::pair{previous, kOnionPrevious}, std::pair{next, kOnionNext}}) {
    // At slot 0 no earlier slot is found, previous stays -1 and is skipped here; a next at or past
    // the slot count is skipped likewise.
    if (k < 0 || k >= mirelo::kSlotCount) continue;
    PictureHolder holder;
    if (!LoadSlotPicture(project, k, &holder, &form_.Edits())) continue;
    // One known format for the pixel reads below, whatever the picture file held.
    const QImage picture = holder.Picture().convertToFormat(QImage::Format_RGB32);
    QImage tinted(picture.size(), QImage::Format_ARGB32);
    // Light pixels stay transparent and dark ones take the tint, so the LCD shows through: a grey
    // of 127 is tinted, one of 128 is not.
    tinted.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128) tinted.setPixelColor(x, y, tint);
    const mirelo::PictureSettings& s = project.Settings[k];
    // The end point goes in before the start point. Both have the same type, so swapping them
    // would compile and draw the picture in the wrong place.
    onions_.push_back({tinted, QPoint(s.EndXValue(), s.EndYValue()), QPoint(s.StartXValue(), s.StartYValue())});
  }
}

// Neighbours show where still pictures rest, so they are hidden while a preview plays or a study
// is active.
bool LcdStudio::OnionShown() const {
  return CheckBoxOnion->isChecked() && !form_.PreviewPlaying() && !form_.Study().Active();
}

QColor LcdStudio::OnionTint(bool previous) const { return previous ? kOnionPrevious : kOnionNext; }

// Picks the largest whole zoom at which the LCD and its margin fit. For example, an LCD of 128 by
// 64 with a margin of 8 needs 144 by 80; a room of 800 by 500 gives 5 across and 6 down, so 5.
// Outlines beyond the LCD are not counted and may need scrolling.
void LcdStudio::FitZoom() {
  const mirelo::AnimationProject& project = form_.Project();
  // The room inside the frame includes the space of the scroll bars, so their coming and going
  // does not change the zoom and set off another round.
  const QSize room = scroll_->contentsRect().size();
  const int z = std::min(room.width() / std::max(project.LcdWidth + 2 * kMargin, 1),
                         room.height() / std::max(project.LcdHeight + 2 * kMargin, 1));
  // Marks the change as the program's own; otherwise the spin box's handler would take it for the
  // user's choice and stop the fitting.
  fitting_ = true;
  SpinBoxZoom->setValue(std::clamp(z, kMinZoom, kMaxZoom));
  fitting_ = false;
}

void LcdStudio::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (zoomFollows_) FitZoom();
}

void LcdStudio::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // With the corner's own canvas position as the old place, the scroll bars are first asked for 0;
  // from there the view moves just far enough to show the LCD.
  KeepLcdInView(CanvasPoint(0, 0));
}

// The study's frames are seen only here: closing the view ends it.
void LcdStudio::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  form_.Study().Stop();
}

// Scrolls so that the LCD's corner is again at `before`, its place relative to the view, and then
// makes sure the LCD is seen. For example, a corner at canvas x 240 that was seen at 10 needs a
// scroll value of 230. The scroll bars hold values outside their range to its ends.
void LcdStudio::KeepLcdInView(QPoint before) {
  QScrollBar* h = scroll_->horizontalScrollBar();
  QScrollBar* v = scroll_->verticalScrollBar();
  const QPoint lcd = CanvasPoint(0, 0);
  h->setValue(lcd.x() - before.x());
  v->setValue(lcd.y() - before.y());
  const mirelo::AnimationProject& project = form_.Project();
  const QSize size = QSize(project.LcdWidth, project.LcdHeight) * Zoom();
  const QSize view = scroll_->viewport()->size();
  // Asks for the LCD's centre with half its size around it, which is the whole LCD where it fits.
  // The margins are capped at half the view, since a larger LCD cannot be shown whole.
  scroll_->ensureVisible(lcd.x() + size.width() / 2, lcd.y() + size.height() / 2,
                         std::min(size.width(), view.width()) / 2, std::min(size.height(), view.height()) / 2);
}

// Sets the canvas's size and origin from what must be visible: the LCD, and with the motion tool
// also the picture at its start and end, which may lie outside.
void LcdStudio::Relayout() {
  const mirelo::AnimationProject& project = form_.Project();
  const int z = Zoom();
  // While a drag is under way the canvas keeps its place, so the pointer stays on the pixel it grabbed.
  if (canvas_->Dragging()) return;
  QRect area(0, 0, project.LcdWidth, project.LcdHeight);
  if (tool_ == StudioTool::Motion && project.IsSlotUsed(project.CurrentPic)) {
    const mirelo::PicSizeBytes size = project.PicSize[project.CurrentPic];
    const mirelo::PictureSettings& s = project.Settings[project.CurrentPic];
    area |= QRect(s.StartXValue(), s.StartYValue(), size.Width, size.Height);
    area |= QRect(s.EndXValue(), s.EndYValue(), size.Width, size.Height);
  }
  // The margin is in LCD pixels, so it grows with the zoom.
  area.adjust(-kMargin, -kMargin, kMargin, kMargin);
  // Where the LCD's corner is in the view now: a start far outside grows the canvas, not the scrolling.
  const QPoint before =
      CanvasPoint(0, 0) - QPoint(scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value());
  // Replaced only after `before` was worked out with the old origin, and before KeepLcdInView uses
  // the new one. It is the LCD position of the canvas's top left corner: at -8 and zoom 4, LCD
  // pixel 0 starts at canvas x 32.
  origin_ = area.topLeft();
  canvas_->setFixedSize(area.width() * z, area.height() * z);
  KeepLcdInView(before);
}

// Gives the top left corner of the block that stands for an LCD pixel; DevicePixelAt goes the
// other way.
QPoint LcdStudio::CanvasPoint(int x, int y) const { return {(x - origin_.x()) * Zoom(), (y - origin_.y()) * Zoom()}; }

// Rounds down and not towards zero, because a drag can leave the canvas on the left or the top: -2
// at zoom 4 must be block -1, where a plain cast would give 0. With an origin of -8, canvas x 33
// is 8.25 blocks, so 8, and thus LCD pixel 0.
mirelo::PixelPoint LcdStudio::DevicePixelAt(QPointF canvasPoint) const {
  const int z = Zoom();
  return {static_cast<int>(std::floor(canvasPoint.x() / z)) + origin_.x(),
          static_cast<int>(std::floor(canvasPoint.y() / z)) + origin_.y()};
}

// Chooses the image by precedence: the frame of an active study, then the LCD's own surface, and
// for the motion tool on a used slot at rest a picture composed here. Painting and
// UpdateChangedPixels both take it from here, so they compare like with like.
QImage LcdStudio::LcdImage() const {
  const mirelo::AnimationProject& project = form_.Project();
  const int w = project.LcdWidth;
  const int h = project.LcdHeight;
  if (form_.Study().Active()) return form_.Study().FrameImage();
  const bool playing = form_.PreviewPlaying();
  if (tool_ != StudioTool::Motion || playing || !project.IsSlotUsed(project.CurrentPic)) {
    return lcd_->Surface().copy(0, 0, w, h);
  }
  // The picture where it comes to rest, clipped to the LCD as the player clips its last frame.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage picture = form_.CurrentPictureImage();
  const mirelo::PictureSettings& s = project.Settings[project.CurrentPic];
  // The end point fills both pairs of the move, so the picture is placed at rest.
  const mirelo::PreviewMove rest{s.EndXValue(), s.EndYValue(), s.EndXValue(), s.EndYValue()};
  const mirelo::FrameRectPair frame = mirelo::FrameRects(rest, picture.width(), picture.height(), w, h);
  // A picture wholly outside the LCD leaves an empty source, and the image stays white.
  if (!frame.Source.Empty() && !picture.isNull()) {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(frame.Destination.Left, frame.Destination.Top), picture,
                QRect(frame.Source.Left, frame.Source.Top, frame.Source.Width(), frame.Source.Height()));
  }
  return image;
}

StudioCanvas::StudioCanvas(LcdStudio& studio) : QWidget(&studio), studio_(studio) {
  setObjectName(QStringLiteral("StudioCanvas"));
  // Qt then does not clear the background first, so paintEvent must cover all of the exposed area
  // itself; its first fill does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, move events come only while a button is held.
  setMouseTracking(false);
}

// Repaints just the part that differs from drawn_, the image of the last paint. The row comparison
// needs equal sizes, equal formats and four bytes per pixel; when one of these fails, as before
// the first paint, the whole canvas is repainted.
void StudioCanvas::UpdateChangedPixels() {
  const QImage lcd = studio_.LcdImage();
  if (drawn_.size() != lcd.size() || drawn_.format() != lcd.format() || lcd.depth() != 32) {
    update();
    return;
  }
  // The bounding box of the changed pixels: a moving picture changes a small part of the LCD per frame.
  int top = lcd.height(), bottom = -1, left = lcd.width(), right = -1;
  const qsizetype rowBytes = static_cast<qsizetype>(lcd.width()) * 4;
  for (int y = 0; y < lcd.height(); ++y) {
    const auto* now = reinterpret_cast<const QRgb*>(lcd.constScanLine(y));
    const auto* was = reinterpret_cast<const QRgb*>(drawn_.constScanLine(y));
    if (std::memcmp(now, was, static_cast<std::size_t>(rowBytes)) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    // These scans need no bounds check: memcmp has found a difference in this row, so both stop at
    // a differing pixel. Differences at 3 and 6 give x0 = 3 and x1 = 6.
    int x0 = 0;
    while (now[x0] == was[x0]) ++x0;
    int x1 = lcd.width() - 1;
    while (now[x1] == was[x1]) --x1;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  // bottom keeps its -1 when no row differed, and nothing is repainted. Otherwise the box includes
  // both its ends: columns 3 to 6 at zoom 4 are 16 canvas pixels wide.
  if (bottom < 0) return;
  const int z = studio_.Zoom();
  // One device pixel more on each side: the grid's lines and the outlines' pens lie on the blocks' edges.
  update(QRect(studio_.CanvasPoint(left, top), QSize((right - left + 1) * z, (bottom - top + 1) * z))
             .adjusted(-1, -1, 1, 1));
}

void StudioCanvas::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect exposed = event->rect();
  p.fillRect(exposed, kOutside);
  const int z = studio_.Zoom();
  const QImage lcd = studio_.LcdImage();
  // Kept for the next comparison; QImage shares its data, so this copies no pixels.
  drawn_ = lcd;
  const QPoint origin = studio_.CanvasPoint(0, 0);
  // Each LCD pixel a z x z block, drawn straight into its place with nearest neighbour (the painter's
  // default), so the view shows exactly the mock-up's pixels; only the LCD pixels under the exposed part.
  const QRect shown = QRect(origin, lcd.size() * z) & exposed;
  if (!shown.isEmpty()) {
    // QRect's right and bottom are its last pixels, so the division gives the last block touched.
    // With zoom 4 and the origin at 32, an exposed 37 to 45 covers LCD pixels 1 to 3. These are
    // drawn as whole blocks, from 36 to 47, so that the scale stays exact.
    const QRect source(QPoint((shown.left() - origin.x()) / z, (shown.top() - origin.y()) / z),
                       QPoint((shown.right() - origin.x()) / z, (shown.bottom() - origin.y()) / z));
    p.drawImage(QRect(origin + source.topLeft() * z, source.size() * z), lcd, source);
  }
  if (studio_.CheckBoxGrid->isChecked()) {
    p.setPen(QColor(128, 128, 128));
    // Only the lines that cross the exposed part.
    const int x0 = std::clamp((exposed.left() - origin.x()) / z, 0, lcd.width());
    // The added 1 takes in the line after the last block touched. The clamp allows the width
    // itself, because a row of blocks has one line more than it has blocks: the LCD's right edge.
    const int x1 = std::clamp((exposed.right() - origin.x()) / z + 1, 0, lcd.width());
    const int y0 = std::clamp((exposed.top() - origin.y()) / z, 0, lcd.height());
    const int y1 = std::clamp((exposed.bottom() - origin.y()) / z + 1, 0, lcd.height());
    for (int x = x0; x <= x1; ++x)
      p.drawLine(origin.x() + x * z, origin.y(), origin.x() + x * z, origin.y() + lcd.height() * z - 1);
    for (int y = y0; y <= y1; ++y)
      p.drawLine(origin.x(), origin.y() + y * z, origin.x() + lcd.width() * z - 1, origin.y() + y * z);
  }
  const mirelo::AnimationProject& project = studio_.form_.Project();
  if (studio_.OnionShown()) {
    // Faint, and the rest positions clipped to the LCD as the player clips them.
    p.setOpacity(studio_.SpinBoxOnionOpacity->value() / 100.0);
    const QRect lcdRect(origin, lcd.size() * z);
    for (const LcdStudio::Onion& onion : studio_.onions_) {
      p.setClipRect(lcdRect);
      p.drawImage(QRect(studio_.CanvasPoint(onion.Rest.x(), onion.Rest.y()), onion.Tinted.size() * z), onion.Tinted);
      // The clip is lifted for the start position, which may lie outside the LCD and is to be seen
      // there.
      p.setClipping(false);
      if (studio_.Tool() == StudioTool::Motion && onion.Start != onion.Rest)
        p.drawImage(QRect(studio_.CanvasPoint(onion.Start.x(), onion.Start.y()), onion.Tinted.size() * z),
                    onion.Tinted);
    }
    p.setOpacity(1.0);
  }
  // The dots and outlines belong to the still picture under the motion tool. An empty path also
  // means there may be no used slot, whose size and settings are read next.
  if (studio_.Tool() != StudioTool::Motion || studio_.form_.PreviewPlaying() || studio_.form_.Study().Active() ||
      studio_.Path().Positions.empty())
    return;
  const mirelo::PicSizeBytes size = project.PicSize[project.CurrentPic];
  const mirelo::PictureSettings& s = project.Settings[project.CurrentPic];
  p.setRenderHint(QPainter::Antialiasing);
  // Dots grow with the zoom but keep a radius of at least 2: zoom 4 would give 1.6 and is raised
  // to 2, zoom 10 gives 4.
  const qreal radius = std::max(2.0, z / 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(studio_.Path().Arrives ? kArrivingDot : kNeverDot);
  for (const mirelo::PreviewMove& at : studio_.Path().Positions) {
    // A position is the picture's top left corner, so the dot goes to the middle of that pixel's
    // block, half a zoom in from its corner.
    p.drawEllipse(QPointF(studio_.CanvasPoint(at.X, at.Y)) + QPointF(z / 2.0, z / 2.0), radius, radius);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  auto outline = [&](int x, int y, const QColor& colour, Qt::PenStyle style) {
    QPen pen(colour, 2, style);
    p.setPen(pen);
    // Moved in by one, so that the pen of width 2 stays within the picture's own blocks.
    p.drawRect(QRect(studio_.CanvasPoint(x, y), QSize(size.Width * z, size.Height * z)).adjusted(1, 1, -1, -1));
  };
  outline(s.StartXValue(), s.StartYValue(), kStartOutline, Qt::DashLine);
  // Drawn last and so on top, in line with mousePressEvent, which tries the end before the start.
  outline(s.EndXValue(), s.EndYValue(), studio_.Path().Arrives ? kEndOutline : kNeverDot, Qt::SolidLine);
}

// Starts what the tool does with a button. Motion and pencil set drag_, which carries the action
// through the moves to the release; a fill is done at once and leaves no drag behind.
void StudioCanvas::mousePressEvent(QMouseEvent* event) {
  const mirelo::PixelPoint at = studio_.DevicePixelAt(event->position());
  StudioEnvironment& form = studio_.form_;
  // Buttons other than the right one come out dark here, so paintButton must keep the rest of them
  // away from the drawing tools.
  const mirelo::Tone tone = event->button() == Qt::RightButton ? mirelo::Tone::Light : mirelo::Tone::Dark;
  const bool paintButton = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
  // An edit ends the study: the tools work on the still picture and its outlines.
  if (studio_.Tool() != StudioTool::View && form.Study().Active()) form.Study().Stop();
  switch (studio_.Tool()) {
    case StudioTool::View:
      break;
    case StudioTool::Motion: {
      const mirelo::AnimationProject& project = form.Project();
      if (event->button() != Qt::LeftButton || !project.IsSlotUsed(project.CurrentPic)) break;
      const mirelo::PicSizeBytes size = project.PicSize[project.CurrentPic];
      const mirelo::PictureSettings& s = project.Settings[project.CurrentPic];
      const QRect start(s.StartXValue(), s.StartYValue(), size.Width, size.Height);
      const QRect end(s.EndXValue(), s.EndYValue(), size.Width, size.Height);
      const QPoint p(at.X, at.Y);
      // The end lies on top, but where both outlines coincide the start is taken: the end follows it.
      if (end.contains(p) && start != end) {
        drag_ = Drag::End;
      } else if (start.contains(p)) {
        drag_ = Drag::Start;
      } else {
        break;
      }
      // Moves pass on the whole offset from this point, not the step since the last event, so it
      // stays unchanged during the drag.
      pressedAt_ = at;
      form.BeginMotionDrag();
      break;
    }
    case StudioTool::Pencil:
      // A second button pressed during a stroke does not begin another. If BeginStroke refuses,
      // drag_ stays None and no ContinueStroke or EndStroke follows.
      if (paintButton && drag_ == Drag::None && form.BeginStroke(at, tone)) drag_ = Drag::Pencil;
      break;
    case StudioTool::Fill:
      if (paintButton) form.FillAt(at, tone);
      break;
  }
  event->accept();
}

namespace {

// Most X window managers take Alt with a drag to move the window: the start goes alone on Ctrl or Shift.
bool StartAlone(Qt::KeyboardModifiers modifiers) {
  return (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
}

}  // namespace

// Goes by drag_ and not by the current tool, so an action under way continues as it began. A press
// at (10, 5) and a pointer now at (13, 4) pass on the offset (3, -1). Shift has two meanings: the
// start moves alone in a motion drag, and the pencil draws a straight line.
void StudioCanvas::mouseMoveEvent(QMouseEvent* event) {
  const mirelo::PixelPoint at = studio_.DevicePixelAt(event->position());
  StudioEnvironment& form = studio_.form_;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool alone = StartAlone(event->modifiers());
  switch (drag_) {
    case Drag::None:
      break;
    case Drag::Start:
    case Drag::End:
      form.DragMotion(drag_ == Drag::Start, QPoint(at.X - pressedAt_.X, at.Y - pressedAt_.Y), alone);
      break;
    case Drag::Pencil:
      form.ContinueStroke(at, shift);
      break;
  }
}

void StudioCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // drag_ is cleared before the calls below, so whatever they set off finds no drag recorded,
  // while `was` still tells which action to finish.
  const Drag was = std::exchange(drag_, Drag::None);
  if (was == Drag::Start || was == Drag::End) {
    // Read before DragMotion, because a change of the layout would alter the mapping from canvas
    // to LCD.
    const mirelo::PixelPoint at = studio_.DevicePixelAt(event->position());
    // The release's own position counts.
    studio_.form_.DragMotion(was == Drag::Start, QPoint(at.X - pressedAt_.X, at.Y - pressedAt_.Y),
                             StartAlone(event->modifiers()));
    // Closes what BeginMotionDrag opened at the press, also when the pointer did not move.
    studio_.form_.EndMotionDrag();
  } else if (was == Drag::Pencil) {
    studio_.form_.EndStroke();
  }
}
