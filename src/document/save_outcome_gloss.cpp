// The command line's words for how a save ended: English reasons (document/reason.h), apart from the
// window's messages in save_outcome.cpp, whose source is Chinese.

#include <QCoreApplication>

#include "document/save_outcome.h"

namespace mirelo {

QString SaveOutcomeGloss(SaveOutcome outcome) {
  switch (outcome) {
    case SaveOutcome::Saved:
      return {};
    case SaveOutcome::NoModel:
      return QCoreApplication::translate("Reason", "no model is chosen");
    case SaveOutcome::NoPictures:
      return QCoreApplication::translate("Reason", "no picture file is left to save");
    case SaveOutcome::CannotCreate:
      return QCoreApplication::translate("Reason", "the output file cannot be created");
    case SaveOutcome::NotRegularFile:
      return QCoreApplication::translate("Reason",
                                         "the output is not a regular file, and only a regular file is ever replaced");
    case SaveOutcome::InputUnreadable:
      return QCoreApplication::translate("Reason", "a picture could no longer be read");
    case SaveOutcome::WriteFailed:
      return QCoreApplication::translate("Reason", "writing the output file failed");
  }
  return {};
}

}  // namespace mirelo
