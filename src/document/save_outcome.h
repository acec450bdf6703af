#pragma once

// How a save ended, and its words: the window's message and the command line's gloss come from one table.

#include <QString>
#include <utility>

namespace mirelo {

enum class SaveOutcome {
  Saved,
  NoModel,          // no model row chosen
  NoPictures,       // no used slot left when the file was built
  CannotCreate,     // the output (or its temporary file) cannot be created
  NotRegularFile,   // the output names a device, a FIFO, a socket or a folder, which is never replaced
  InputUnreadable,  // a picture could not be read
  WriteFailed,      // a write, the flush, the sync or the rename failed
};

struct SaveResult {
  SaveResult() = default;
  SaveResult(SaveOutcome outcome, QString reason = {}, int failedSlot = -1)
      : Outcome(outcome), Reason(std::move(reason)), FailedSlot(failedSlot) {}

  SaveOutcome Outcome = SaveOutcome::Saved;
  QString Reason;       // the system's reason, when it gave one
  int FailedSlot = -1;  // for InputUnreadable
  bool Ok() const { return Outcome == SaveOutcome::Saved; }
};

// The message for a failed save, in Chinese; empty for Saved. The window shows it translated: it is the
// source text under kSaveOutcomeContext.
QString SaveOutcomeMessage(SaveOutcome outcome);
inline constexpr char kSaveOutcomeContext[] = "SaveOutcome";
// What the message means, in the command line's words.
QString SaveOutcomeGloss(SaveOutcome outcome);
// The message, and the system's reason on a line of its own when there is one.
QString SaveResultMessage(const SaveResult& result);
// The same with the outcome's message given, as the window has translated it.
QString SaveResultMessage(const SaveResult& result, const QString& message);

}  // namespace mirelo
