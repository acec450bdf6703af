#pragma once

// Turning an ordinary picture into the two tones of the LCD: by a threshold or by one of three dithers.

#include <QImage>

#include "bmp/mono_bitmap.h"

namespace mirelo {

enum class Dither { None, FloydSteinberg, Atkinson, Ordered };

struct MonoOptions {
  int Threshold = 128;  // with Dither::None: a grey level below it is dark
  Dither Method = Dither::None;
  bool Invert = false;  // dark and light swapped after the choice
};

// Grey levels 0 (black) to 255 (white), transparent parts laid over white.
std::vector<float> GreyLevels(const QImage& image);

// A 1-bit bitmap of the image's size, bit 0 dark, row padding zero.
MonoImage ToMono(const QImage& image, const MonoOptions& options);

}  // namespace mirelo
