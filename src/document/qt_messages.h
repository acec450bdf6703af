#pragma once

// Qt's image plug-ins often tell the real reason a picture cannot be read in a log line of their own and
// leave the reader's error at "Unable to read image data", and the libraries under them (libtiff, libpng)
// print theirs straight to the standard error. While a capture is alive, the messages Qt logs on its
// thread are kept by it instead of printed, and so is what is printed to the standard error (see
// platform/stderr_capture.h), so that the reason can be shown after the file's name.

#include <QStringList>

#include "platform/stderr_capture.h"

namespace mirelo {

class QtMessageCapture {
 public:
  QtMessageCapture();
  ~QtMessageCapture();
  QtMessageCapture(const QtMessageCapture&) = delete;
  QtMessageCapture& operator=(const QtMessageCapture&) = delete;

  // Information and worse (Qt's PNG reader gives libpng's warnings as information), in order, each as
  // Qt wrote it.
  const QStringList& Messages() const { return messages_; }
  bool Contains(QStringView text) const;  // in any case
  // Stops catching the standard error and gives its lines (libtiff's warnings and errors, libpng's errors).
  QStringList Printed();

 private:
  StderrCapture printed_;
  QStringList messages_;
  QStringList* outer_ = nullptr;
};

}  // namespace mirelo
