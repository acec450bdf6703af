#pragma once

// PNG read a row at a time. Qt's own PNG reader builds the whole picture before it can scale it, so a
// 6000 x 4000 photo costs 96 MB and an 8000 x 6000 one is over its allocation limit; here each row is made
// grey and shrunk as it arrives, and memory stays at a few rows whatever the picture's size. An interlaced
// picture, whose rows come in seven passes, is held whole (as 8-bit channels) until its last pass.
//
// Reading ends with the last row: the compressed data may go on for at most kMaxPngDataAfterRows bytes
// after it (what libpng reads to see the stream end), and a file whose data goes on further is refused,
// since no encoder writes more than a few bytes there and a stream made to inflate to gigabytes past the
// picture would otherwise be inflated to its end.

#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "document/picture_grey.h"

namespace mirelo {

inline constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// Compressed bytes read after the last row at most. At deflate's largest ratio (1032 to 1) they inflate to
// under 70 MB, a few hundredths of a second, while a real stream ends a few bytes after its last row.
inline constexpr qint64 kMaxPngDataAfterRows = 64 * 1024;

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
  bool Interlaced() const { return interlaced_; }

  // Every row, grey over white, shrunk by `factor` (see BoxReducer). After ReadHeader, once. `stop` is
  // asked before each row is read; when it says yes the read ends there, empty, `error` untouched.
  std::optional<GreyImage> ReadReduced(int factor, const std::function<bool()>& stop, QString& error);

  struct State;

 private:
  std::unique_ptr<State> state_;
  int width_ = 0;
  int height_ = 0;
  bool interlaced_ = false;
};

}  // namespace mirelo
