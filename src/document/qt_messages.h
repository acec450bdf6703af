#pragma once

// Qt's image plug-ins often tell the real reason a picture cannot be read in a log line of their own and
// leave the reader's error at "Unable to read image data". While a capture is alive, the messages Qt logs
// on its thread are kept by it instead of printed, so that the reason can be shown with the file's name.

#include <QStringList>

namespace mirelo {

class QtMessageCapture {
 public:
  QtMessageCapture();
  ~QtMessageCapture();
  QtMessageCapture(const QtMessageCapture&) = delete;
  QtMessageCapture& operator=(const QtMessageCapture&) = delete;

  // Warnings and worse, in order, each as Qt wrote it.
  const QStringList& Messages() const { return messages_; }
  bool Contains(QStringView text) const;  // in any case

 private:
  QStringList messages_;
  QStringList* outer_ = nullptr;
};

}  // namespace mirelo
