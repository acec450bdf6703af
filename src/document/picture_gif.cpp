/*
 * Lets giflib pull bytes from a QIODevice and steps through the GIF's records, gathering canvas
 * size, frame reach and delays. A graphics control extension comes before the image it governs, so
 * its delay is held until the next image descriptor takes it. Any giflib failure ends the walk,
 * and the layout gathered so far is dropped for an error text.
 */
#include "document/picture_gif.h"

#include <gif_lib.h>

#include <QCoreApplication>
#include <algorithm>

namespace mirelo {

namespace {

// giflib takes a count shorter than it asked for as a read failure, so a device's -1 or early end
// surfaces as an error of the DGif call in progress.
int Read(GifFileType* gif, GifByteType* data, int length) {
  return static_cast<int>(static_cast<QIODevice*>(gif->UserData)->read(reinterpret_cast<char*>(data), length));
}

QString GifReason(int code) {
  const char* text = GifErrorString(code);
  return QCoreApplication::translate("Reason", "damaged GIF: ") +
         (text ? QString::fromUtf8(text) : QCoreApplication::translate("Reason", "error %1").arg(code));
}

struct Closer {
  GifFileType* Gif;
  ~Closer() {
    int ignored = 0;
    if (Gif) DGifCloseFile(Gif, &ignored);
  }
};

// Walks the records: each extension's sub-blocks and each image's compressed blocks are skipped unread.
bool Walk(GifFileType* gif, int maxFrames, GifLayout& layout) {
  int pendingDelayMs = 0;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
    if (record == TERMINATE_RECORD_TYPE) return true;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
      GraphicsControlBlock control{};
      if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
        // The file counts in hundredths of a second: a DelayTime of 7 becomes 70 ms.
        pendingDelayMs = control.DelayTime * 10;
      }
      while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
      }
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
      const GifImageDesc& d = gif->Image;
      layout.ExtentWidth = std::max(layout.ExtentWidth, d.Left + d.Width);
      layout.ExtentHeight = std::max(layout.ExtentHeight, d.Top + d.Height);
      layout.DelaysMs.push_back(pendingDelayMs);
      // An image without a control block of its own then gets 0, not the previous frame's delay.
      pendingDelayMs = 0;
      int codeSize = 0;
      GifByteType* block = nullptr;
      if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
      while (block) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
      }
      if (static_cast<int>(layout.DelaysMs.size()) >= maxFrames) return true;
    } else {
      return false;
    }
  }
}

}  // namespace

std::optional<GifLayout> ScanGif(QIODevice& device, int maxFrames, QString& error) {
  int code = 0;
  Closer closer{DGifOpen(&device, Read, &code)};
  if (!closer.Gif) {
    error = GifReason(code);
    return std::nullopt;
  }
  GifLayout layout;
  layout.ScreenWidth = closer.Gif->SWidth;
  layout.ScreenHeight = closer.Gif->SHeight;
  if (!Walk(closer.Gif, maxFrames, layout)) {
    // The code is read while the handle is open; Closer frees it on return.
    error = GifReason(closer.Gif->Error);
    return std::nullopt;
  }
  return layout;
}

}  // namespace mirelo
