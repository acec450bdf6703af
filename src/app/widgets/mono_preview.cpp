/*
 * Paints a picture over a white LCD area at a whole zoom, both from the same top-left corner, and
 * builds the scroll area and zoom box that show it in a dialog. Each setter stores its value, then
 * resizes the widget to its size hint, because the scroll area leaves its widget's size alone. The
 * zoom box drives SetZoom from then on.
 */
#include "app/widgets/mono_preview.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <algorithm>

#include "document/mono_qimage.h"

namespace {

// Room for the outline, which lies just outside the LCD.
constexpr int kBorder = 2;

// Room a dialog's preview may take before it scrolls.
const QSize kPreviewRoom(640, 400);

}  // namespace

MonoPreview::MonoPreview(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }

void MonoPreview::SetLcd(QSize lcd) {
  lcd_ = lcd;
  updateGeometry();
  resize(sizeHint());
  update();
}

void MonoPreview::SetZoom(int zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  updateGeometry();
  resize(sizeHint());
  update();
}

void MonoPreview::SetPicture(const mirelo::MonoImage& picture) {
  picture_ = mirelo::ToQImage(picture);
  updateGeometry();
  resize(sizeHint());
  update();
}

// The tighter side decides: a 200 x 120 picture and LCD in 640 x 400 give 636 / 200 = 3 and 396 /
// 120 = 3. A picture 700 wide gives 0, which is raised to kMinZoom, so it scrolls.
int MonoPreview::ZoomToFit(QSize size, QSize lcd, QSize room) {
  const QSize area = size.expandedTo(lcd).expandedTo(QSize(1, 1));
  const int zoom = std::min((room.width() - 2 * kBorder) / area.width(), (room.height() - 2 * kBorder) / area.height());
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

// The larger of picture and LCD on each side: a 300 x 50 picture on a 200 x 120 LCD needs 300 x
// 120. The 1 x 1 floor covers an unset LCD, whose QSize is -1 x -1.
QSize MonoPreview::Area() const { return picture_.size().expandedTo(lcd_).expandedTo(QSize(1, 1)); }

QSize MonoPreview::sizeHint() const { return Area() * zoom_ + QSize(2 * kBorder, 2 * kBorder); }

void MonoPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Whole blocks of device pixels: no smoothing however the screen scales.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillRect(rect(), palette().color(QPalette::Mid));
  const QRect lcd(kBorder, kBorder, lcd_.width() * zoom_, lcd_.height() * zoom_);
  if (!lcd.isEmpty()) painter.fillRect(lcd, Qt::white);
  if (!picture_.isNull()) {
    const QRect target(kBorder, kBorder, picture_.width() * zoom_, picture_.height() * zoom_);
    // The whole picture is drawn faded first, then again at full strength clipped to the LCD.
    painter.setOpacity(0.35);  // beyond the LCD
    painter.drawImage(target, picture_);
    painter.setOpacity(1.0);
    painter.setClipRect(lcd);
    painter.drawImage(target, picture_);
    painter.setClipping(false);
  }
  if (!lcd.isEmpty()) {
    painter.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1));
    // A one-pixel pen draws one pixel beyond the rectangle's size, so an LCD covering x 2 to 401
    // gets its lines at 1 and 402, inside kBorder.
    painter.drawRect(lcd.adjusted(-1, -1, 0, 0));
  }
}

ZoomedPreview MakeZoomedPreview(QWidget* dialog, const QString& objectName, QSize lcd, QSize picture) {
  ZoomedPreview p{};
  p.Preview = new MonoPreview(dialog);
  p.Preview->setObjectName(objectName);
  p.Preview->SetLcd(lcd);
  p.Scroll = new QScrollArea(dialog);
  p.Scroll->setWidget(p.Preview);
  p.Scroll->setAlignment(Qt::AlignCenter);
  p.Scroll->setMinimumSize(kPreviewRoom + QSize(8, 8));
  p.Zoom = new QSpinBox(dialog);
  p.Zoom->setObjectName(QStringLiteral("SpinBoxZoom"));
  p.Zoom->setRange(MonoPreview::kMinZoom, MonoPreview::kMaxZoom);
  p.Zoom->setSuffix(QCoreApplication::translate("MonoPreview", " 倍"));
  p.Zoom->setValue(MonoPreview::ZoomToFit(picture, lcd, kPreviewRoom));
  // Set directly, as the signal is not connected yet, and a box already at 1 would emit nothing
  // for 1 while the preview starts at 2.
  p.Preview->SetZoom(p.Zoom->value());
  QObject::connect(p.Zoom, &QSpinBox::valueChanged, p.Preview, &MonoPreview::SetZoom);
  p.ZoomRow = new QHBoxLayout;
  p.ZoomRow->addWidget(new QLabel(QCoreApplication::translate("MonoPreview", "放大："), dialog));
  p.ZoomRow->addWidget(p.Zoom);
  p.ZoomRow->addStretch();
  return p;
}
