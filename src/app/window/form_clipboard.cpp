// The LCD's current frame to the clipboard, as a picture of the LCD's own pixels: the still picture, the
// preview's frame where it stands, or, while the study player is on, its frame at its position, as the
// mock-up and the enlarged view show them.

#include <QClipboard>
#include <QGuiApplication>

#include "app/views/study_driver.h"
#include "app/widgets/lcd_view.h"
#include "app/window/form_mirelo.h"

void TFormMirelo::CopyFrame() {
  const int width = std::clamp(Project().LcdWidth, 0, LcdView::kSurfaceWidth);
  const int height = std::clamp(Project().LcdHeight, 0, LcdView::kSurfaceHeight);
  if (width == 0 || height == 0) return;  // an LCD of no pixels shows nothing to copy
  const QImage shown = study_ && study_->Active() ? study_->FrameImage() : pictures_->ImagePreView->Surface();
  // Two colours, as the device has them.
  const QImage frame =
      shown.copy(0, 0, width, height)
          .convertToFormat(QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(0xFF, 0xFF, 0xFF)}, Qt::ThresholdDither);
  QGuiApplication::clipboard()->setImage(frame);
}

// The LCD mock-up offers the copy on its context menu; the enlarged view and the timeline take its key.
void TFormMirelo::OfferFrameCopy() {
  pictures_->ImagePreView->setContextMenuPolicy(Qt::ActionsContextMenu);
  pictures_->ImagePreView->addAction(Action(EditorCommand::CopyFrame));
}
