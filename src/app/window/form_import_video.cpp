// A video into consecutive slots: its header read away from the window's thread, the range and the count
// of frames chosen in the video dialog, the frames decoded one at a time away from the window's thread
// (a cancel stops the decoding itself), then converted, written and loaded as an animation's frames are.

#include "app/dialogs/video_import_dialog.h"
#include "app/texts/import_texts.h"
#include "app/window/form_mirelo.h"
#include "document/video_frames.h"

void TFormMirelo::ImportVideo(int slot, const QString& path) {
  QString why;
  std::optional<mirelo::VideoInfo> info;
  if (!dialogs_.RunCancellable(this, VideoDecodingLabel(),
                               [&](const std::atomic<bool>&) { info = mirelo::ProbeVideo(path, why); })) {
    return;
  }
  if (!info) {
    dialogs_.ShowMessage(this, ImportRefusedMessage(path, why));
    return;
  }
  const std::optional<mirelo::VideoRequest> request =
      dialogs_.GetVideoRequest(this, path, *info, mirelo::kSlotCount - slot);
  if (!request) return;

  std::optional<mirelo::DecodedPicture> picture;
  if (!dialogs_.RunCancellable(this, VideoDecodingLabel(), [&](const std::atomic<bool>& cancelled) {
        picture = mirelo::DecodeVideoFrames(path, *request, &cancelled, why);
      })) {
    return;
  }
  if (!picture) {
    if (!why.isEmpty()) dialogs_.ShowMessage(this, ImportRefusedMessage(path, why));
    return;
  }
  ConvertAndLoad(slot, ImportSources{{path, std::move(*picture)}}, 0, &*request);
}
