#pragma once

// A picture of a few lines of text, drawn straight in two tones: the font's glyphs without anti-aliasing
// and with full hinting, so that small text on the LCD is crisp. A font with bitmaps of its own for small
// sizes (WenQuanYi Zen Hei Sharp, from 12 to 16 pixels) is drawn from those bitmaps. Needs a
// QGuiApplication (fonts).

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "bmp/mono_bitmap.h"

namespace mirelo {

enum class TextAlign { Left, Center, Right };

// The font file of WenQuanYi Zen Hei (and its Sharp face): on Linux the fonts-wqy-zenhei package installs
// it, on Windows the program carries it beside itself, with its licence.
inline constexpr char kTextFontFile[] = "wqy-zenhei.ttc";

// Before the application object: on Windows, Qt's FreeType font engine, the one that draws on Linux, so
// that a text picture has the same pixels on both. Unless QT_QPA_PLATFORM names a platform already.
void ChooseTextFontEngine();
// After it: on Windows, adds the font beside the program (Linux finds it through fontconfig). False when
// it is missing there.
bool LoadTextFont();

inline constexpr int kMinTextPixelSize = 6;
inline constexpr int kMaxTextPixelSize = kMaxPictureSide;

struct TextPictureSettings {
  QString Text;  // one or more lines, split at line feeds
  QString Family;
  int PixelSize = 16;  // the font's size in pixels, kMinTextPixelSize .. kMaxTextPixelSize
  bool Bold = false;
  TextAlign Align = TextAlign::Left;  // of each line against the widest (or the LCD's width)
  // Empty: the picture is as large as the text's ink. Otherwise the picture has this size (the LCD's) and
  // the lines are centred in it from top to bottom.
  std::optional<QSize> Lcd;
  // Above 0: marquee text, a band as wide as the text scrolling across the LCD this many pixels a tick.
  int MarqueeSpeed = 0;

  bool operator==(const TextPictureSettings&) const = default;
};

struct TextPicture {
  MonoImage Picture;
  bool Clipped = false;  // some of the text lies outside the LCD, or beyond kMaxPictureSide
};

// The text black on white before it becomes bits: every pixel is pure black or pure white. Sized to the
// text, it is the lines' box with room around it for glyphs that overhang.
QImage DrawTextPicture(const TextPictureSettings& settings);

// The picture, bit 0 dark; empty with `error` when the settings are out of range or the text draws nothing.
std::optional<TextPicture> RenderTextPicture(const TextPictureSettings& settings, QString& error);

// The band of a marquee: the text's ink at any width (a line of text is often wider than a picture may
// be), at most kMaxPictureSide tall; the LCD size of `settings` is not used. Empty with `error` as above.
std::optional<MonoImage> RenderTextBand(const TextPictureSettings& settings, QString& error);

}  // namespace mirelo
