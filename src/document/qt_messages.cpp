/*
 * Routes Qt's log messages to the innermost capture on the logging thread. Captures nest through
 * outer_, so they must end in reverse order on the thread that made them. The first one alive
 * installs the shared handler and the last restores the earlier one, counted under the mutex.
 */
#include "document/qt_messages.h"

#include <QMutex>
#include <QtGlobal>
#include <atomic>

namespace mirelo {

namespace {

// One handler serves every capture; messages from a thread without one go where they went before.
QMutex gMutex;
int gActive = 0;
// Atomic because Handler reads it without taking the mutex.
std::atomic<QtMessageHandler> gPrevious = nullptr;
thread_local QStringList* tCurrent = nullptr;

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Debug messages pass to the earlier handler even during a capture.
  if (tCurrent && type != QtDebugMsg) {
    tCurrent->push_back(message);
    return;
  }
  if (const QtMessageHandler previous = gPrevious.load()) previous(type, context, message);
}

}  // namespace

QtMessageCapture::QtMessageCapture() : outer_(tCurrent) {
  {
    const QMutexLocker lock(&gMutex);
    if (gActive++ == 0) gPrevious = qInstallMessageHandler(Handler);
  }
  tCurrent = &messages_;
}

QtMessageCapture::~QtMessageCapture() {
  tCurrent = outer_;
  const QMutexLocker lock(&gMutex);
  if (--gActive == 0) qInstallMessageHandler(gPrevious.load());
}

QStringList QtMessageCapture::Printed() {
  QStringList lines;
  for (const std::string& line : printed_.Stop()) lines << QString::fromLocal8Bit(line);
  return lines;
}

bool QtMessageCapture::Contains(QStringView text) const {
  for (const QString& m : messages_) {
    if (m.contains(text, Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace mirelo
