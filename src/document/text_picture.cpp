/*
 * Turns text into a two-tone bitmap: it paints the lines black on a white canvas with room around
 * them, finds the box of the dark pixels and packs a rectangle of the canvas into bits. The plain
 * image and both renderers share one drawing routine and differ in the rectangle they keep: the
 * whole canvas, the LCD's area or the ink. On Windows the font engine and the font file have to be
 * set up before the first drawing, since they decide which glyphs appear.
 */
#include "document/text_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace mirelo {

void ChooseTextFontEngine() {
#ifdef Q_OS_WIN
  // Qt reads this variable when the application object is built, so a later call changes nothing.
  // A variable that is set but empty counts as unset and is replaced.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

bool LoadTextFont() {
#ifdef Q_OS_WIN
  const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kTextFontFile));
  return QFontDatabase::addApplicationFont(file) >= 0;
#else
  return true;
#endif
}

namespace {

QFont TextFont(const TextPictureSettings& s) {
  QFont font(s.Family);
  // Clamped because DrawTextPicture has no way to report an error: a size of 2 is drawn at 6. The
  // two render functions refuse such a size before drawing.
  font.setPixelSize(std::clamp(s.PixelSize, kMinTextPixelSize, kMaxTextPixelSize));
  font.setBold(s.Bold);
  // Glyphs as whole pixels; full hinting fits the strokes of small CJK glyphs to the pixel grid.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QStringList Lines(const QString& text) {
  // An empty text still gives one empty line, so Draw can rely on a count of at least 1. A line
  // feed at the very end adds an empty line, which takes up height.
  QStringList lines = text.split(u'\n');
  for (QString& line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
  }
  return lines;
}

// Room around the lines, where overhanging glyphs show and are found.
int Margin(const QFont& font) { return font.pixelSize() + 2; }

struct Drawn {
  QImage Canvas;
  QRect Area;  // where the LCD lies on the canvas; sized to the text, the lines' box
};

// The result is negative for a line wider than the area: 100 pixels centred in 32 start at -34 and
// overhang both sides equally.
int LineLeft(TextAlign align, int areaWidth, int lineWidth) {
  switch (align) {
    case TextAlign::Left:
      return 0;
    case TextAlign::Center:
      return (areaWidth - lineWidth) / 2;
    case TextAlign::Right:
      return areaWidth - lineWidth;
  }
  return 0;
}

QRect InkBounds(const QImage& canvas) {
  // The bounds start inside out, so the first dark pixel sets all four; a right edge still at -1
  // means there was no ink.
  int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      if (qRed(row[x]) >= 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

Drawn Draw(const TextPictureSettings& s) {
  const QFont font = TextFont(s);
  const QFontMetrics fm(font);
  const QStringList lines = Lines(s.Text);
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
  const QSize block(widest, fm.height() + static_cast<int>(lines.size() - 1) * fm.lineSpacing());
  const QSize area = s.Lcd ? *s.Lcd : block;
  const int margin = Margin(font);
  // At a pixel size of 16 the margin is 18 per side: an LCD of 128 x 64 around smaller text gives
  // a canvas of 164 x 100 with the area at (18, 18).
  const QSize canvasSize = area.expandedTo(block) + QSize(2 * margin, 2 * margin);
  Drawn d{QImage(canvasSize, QImage::Format_RGB32),
          QRect(QPoint((canvasSize.width() - area.width()) / 2, (canvasSize.height() - area.height()) / 2), area)};
  d.Canvas.fill(Qt::white);
  {
    QPainter painter(&d.Canvas);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int top = d.Area.top() + (area.height() - block.height()) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const int x = d.Area.left() + LineLeft(s.Align, area.width(), fm.horizontalAdvance(lines[i]));
      painter.drawText(x, top + fm.ascent() + static_cast<int>(i) * fm.lineSpacing(), lines[i]);
    }
  }
  return d;
}

}  // namespace

QImage DrawTextPicture(const TextPictureSettings& settings) { return Draw(settings).Canvas; }

namespace {

MonoImage Bits(const QImage& canvas, const QRect& area) {
  MonoImage m;
  m.Width = area.width();
  m.Height = area.height();
  m.Stride = MonoStride(m.Width);
  m.Rows.assign(static_cast<std::size_t>(m.Stride) * m.Height, 0);
  for (int y = 0; y < m.Height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(area.top() + y)) + area.left();
    std::uint8_t* row = m.Rows.data() + static_cast<std::size_t>(y) * m.Stride;
    for (int x = 0; x < m.Width; ++x) {
      // The leftmost pixel is the highest bit: a light pixel at x = 10 sets 0x20 in byte 1.
      if (qRed(in[x]) >= 128) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    }
  }
  return m;
}

bool SizeInRange(const TextPictureSettings& s, QString& error) {
  if (s.PixelSize >= kMinTextPixelSize && s.PixelSize <= kMaxTextPixelSize) return true;
  error = QCoreApplication::translate("Reason", "the text's size is %1 to %2 pixels")
              .arg(kMinTextPixelSize)
              .arg(kMaxTextPixelSize);
  return false;
}

QString DrawsNothing() { return QCoreApplication::translate("Reason", "the text draws nothing"); }

}  // namespace

std::optional<TextPicture> RenderTextPicture(const TextPictureSettings& s, QString& error) {
  if (!SizeInRange(s, error)) return std::nullopt;
  if (s.Lcd && (s.Lcd->isEmpty() || s.Lcd->width() > kMaxPictureSide || s.Lcd->height() > kMaxPictureSide)) {
    error = QCoreApplication::translate("Reason", "the LCD's size is 1 to %1 on each side").arg(kMaxPictureSide);
    return std::nullopt;
  }
  const Drawn drawn = Draw(s);
  const QImage& canvas = drawn.Canvas;
  const QRect ink = InkBounds(canvas);
  if (ink.isNull()) {
    error = DrawsNothing();
    return std::nullopt;
  }
  TextPicture out;
  QRect area = drawn.Area;
  // Ink beyond the limit is cut at the right and bottom; without an LCD this is the one way
  // Clipped becomes true.
  if (!s.Lcd) area = QRect(ink.topLeft(), ink.size().boundedTo(QSize(kMaxPictureSide, kMaxPictureSide)));
  out.Clipped = !area.contains(ink);
  out.Picture = Bits(canvas, area);
  return out;
}

std::optional<MonoImage> RenderTextBand(const TextPictureSettings& settings, QString& error) {
  if (!SizeInRange(settings, error)) return std::nullopt;
  TextPictureSettings s = settings;
  // Drawn without an LCD, the canvas grows with the text, so a long line is not cut at the LCD's
  // width.
  s.Lcd.reset();
  const Drawn drawn = Draw(s);
  const QRect ink = InkBounds(drawn.Canvas);
  if (ink.isNull()) {
    error = DrawsNothing();
    return std::nullopt;
  }
  return Bits(drawn.Canvas, QRect(ink.topLeft(), QSize(ink.width(), std::min(ink.height(), kMaxPictureSide))));
}

}  // namespace mirelo
