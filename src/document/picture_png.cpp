#include "document/picture_png.h"

#include <png.h>

#include <QCoreApplication>
#include <csetjmp>
#include <cstdio>
#include <vector>

namespace mirelo {

// libpng leaves a failing call by longjmp: everything it may jump over lives here, allocated before the
// jump point, and the callbacks keep only plain values on their stacks.
struct PngRowReader::State {
  QIODevice* Device = nullptr;
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  char Message[256] = {};
  // A fault this reader finds itself, worded in the user's language rather than passed through libpng.
  enum class Fault { None, EndsEarly, DataPastLastRow } Own = Fault::None;
  std::vector<std::uint8_t> Row;
  std::vector<std::uint8_t> Grey;
  std::unique_ptr<BoxReducer> Reducer;
  int Channels = 0;
  // Rows the compressed stream holds (every pass's), how many have come, and what was read after the last.
  std::uint64_t StreamRows = 0;
  std::uint64_t RowsSeen = 0;
  qint64 ReadAfterRows = 0;
};

namespace {

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngRowReader::State*>(png_get_error_ptr(png));
  std::snprintf(state->Message, sizeof state->Message, "%s", message);
  png_longjmp(png, 1);  // back to the setjmp of the call that failed; returning would print the message
}

void OnWarning(png_structp, png_const_charp) {}

// Called once for every row the stream holds, as the last step of its transformations.
void OnRowDecoded(png_structp png, png_row_infop, png_bytep) {
  ++static_cast<PngRowReader::State*>(png_get_error_ptr(png))->RowsSeen;
}

// Rows of all passes together; a pass without columns holds no rows.
std::uint64_t StreamRowCount(png_uint_32 width, png_uint_32 height, bool interlaced) {
  if (!interlaced) return height;
  std::uint64_t rows = 0;
  for (int pass = 0; pass < 7; ++pass) {
    if (PNG_PASS_COLS(width, pass) > 0) rows += PNG_PASS_ROWS(height, pass);
  }
  return rows;
}

void OnRead(png_structp png, png_bytep data, size_t length) {
  auto* state = static_cast<PngRowReader::State*>(png_get_io_ptr(png));
  if (state->StreamRows > 0 && state->RowsSeen >= state->StreamRows) {
    // libpng inflates what is left of the stream once it has the last row: a bounded look at its end.
    state->ReadAfterRows += static_cast<qint64>(length);
    if (state->ReadAfterRows > kMaxPngDataAfterRows) {
      state->Own = PngRowReader::State::Fault::DataPastLastRow;
      png_error(png, "the compressed data goes on past the last row");
    }
  }
  std::size_t got = 0;
  while (got < length) {
    const qint64 n = state->Device->read(reinterpret_cast<char*>(data) + got, static_cast<qint64>(length - got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got != length) {
    state->Own = PngRowReader::State::Fault::EndsEarly;
    png_error(png, "the file ends before its picture does");
  }
}

QString Reason(const PngRowReader::State& state) {
  using Fault = PngRowReader::State::Fault;
  switch (state.Own) {
    case Fault::EndsEarly:
      return QCoreApplication::translate("Reason", "damaged PNG: the file ends before its picture does");
    case Fault::DataPastLastRow:
      return QCoreApplication::translate("Reason", "damaged PNG: the compressed data goes on past the last row");
    case Fault::None:
      break;
  }
  return QCoreApplication::translate("Reason", "damaged PNG: ") + QString::fromUtf8(state.Message);
}

}  // namespace

PngRowReader::PngRowReader(QIODevice& device) : state_(std::make_unique<State>()) {
  state_->Device = &device;
  state_->Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state_.get(), OnError, OnWarning);
  if (state_->Png) state_->Info = png_create_info_struct(state_->Png);
  if (!state_->Png) return;
  png_set_read_fn(state_->Png, state_.get(), OnRead);
  // Each chunk's CRC already guards the compressed bytes; the stream's own checksum over the inflated
  // rows adds nothing for a damaged file and costs a twentieth of the time.
  png_set_option(state_->Png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
}

PngRowReader::~PngRowReader() { png_destroy_read_struct(&state_->Png, &state_->Info, nullptr); }

bool PngRowReader::ReadHeader(QString& error) {
  State& s = *state_;
  if (!s.Png || !s.Info) {
    error = QCoreApplication::translate("Reason", "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(s.Png))) {
    error = Reason(s);
    return false;
  }
  png_read_info(s.Png, s.Info);
  width_ = static_cast<int>(png_get_image_width(s.Png, s.Info));
  height_ = static_cast<int>(png_get_image_height(s.Png, s.Info));
  interlaced_ = png_get_interlace_type(s.Png, s.Info) != PNG_INTERLACE_NONE;
  return true;
}

std::optional<GreyImage> PngRowReader::ReadReduced(int factor, const std::function<bool()>& stop, QString& error) {
  State& s = *state_;
  // Palettes, transparency chunks and grey under 8 bits become 8-bit channels; 16-bit channels 8-bit.
  png_set_expand(s.Png);
  png_set_scale_16(s.Png);
  const int passes = png_set_interlace_handling(s.Png);
  png_set_read_user_transform_fn(s.Png, OnRowDecoded);
  bool stopped = false;
  if (setjmp(png_jmpbuf(s.Png))) {
    error = Reason(s);
    return std::nullopt;
  }
  png_read_update_info(s.Png, s.Info);
  s.Channels = png_get_channels(s.Png, s.Info);
  s.StreamRows = StreamRowCount(png_get_image_width(s.Png, s.Info), png_get_image_height(s.Png, s.Info), interlaced_);
  const std::size_t rowBytes = png_get_rowbytes(s.Png, s.Info);
  if (rowBytes < static_cast<std::size_t>(width_) * static_cast<std::size_t>(s.Channels)) {
    png_error(s.Png, "unexpected row layout");
  }
  // Every pass adds pixels to rows of the whole picture; a picture without passes needs one row.
  s.Row.resize(rowBytes * (passes > 1 ? static_cast<std::size_t>(height_) : 1));
  s.Grey.resize(static_cast<std::size_t>(width_));
  s.Reducer = std::make_unique<BoxReducer>(width_, height_, factor);
  for (int pass = 0; pass < passes && !stopped; ++pass) {
    for (int y = 0; y < height_; ++y) {
      if (stop && stop()) {
        stopped = true;
        break;
      }
      std::uint8_t* row = s.Row.data() + (passes > 1 ? rowBytes * static_cast<std::size_t>(y) : 0);
      png_read_row(s.Png, row, nullptr);
      if (passes > 1) continue;
      GreyRow(row, s.Channels, width_, s.Grey.data());
      s.Reducer->AddRow(s.Grey.data());
    }
  }
  if (stopped) return std::nullopt;
  if (passes > 1) {
    for (int y = 0; y < height_; ++y) {
      GreyRow(s.Row.data() + rowBytes * static_cast<std::size_t>(y), s.Channels, width_, s.Grey.data());
      s.Reducer->AddRow(s.Grey.data());
    }
  }
  return s.Reducer->Take();
}

}  // namespace mirelo
