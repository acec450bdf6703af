#pragma once

// PNG read a row at a time. Qt's own PNG reader builds the whole picture before it can scale it, so a
// 6000 x 4000 photo costs 96 MB and an 8000 x 6000 one is over its allocation limit; here each row is made
// grey and shrunk as it arrives, and memory stays at a few rows whatever the picture's size.

#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

#include "document/picture_grey.h"

namespace mirelo {

inline constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

class PngRowReader {
 public:
  // `device` is read from its current position, which must be the signature's first byte.
  explicit PngRowReader(QIODevice& device);
  ~PngRowReader();
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  // Reads up to the picture data. On failure `error` says why.
  bool ReadHeader(QString& error);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Interlaced rows come in seven passes over the whole picture, so they cannot be shrunk as they arrive.
  bool Interlaced() const { return interlaced_; }

  // Every row, grey over white, shrunk by `factor` (see BoxReducer). After ReadHeader, once.
  std::optional<GreyImage> ReadReduced(int factor, QString& error);

  struct State;

 private:
  std::unique_ptr<State> state_;
  int width_ = 0;
  int height_ = 0;
  bool interlaced_ = false;
};

}  // namespace mirelo
