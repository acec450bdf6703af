/*
 * Finds the Chinese message for a save's outcome in one table and adds the system's reason on a
 * second line. The one-argument SaveResultMessage looks up the source text and hands it to the
 * two-argument form, which also serves a caller that has its own translation.
 */
#include "document/save_outcome.h"

#include <array>

namespace mirelo {

namespace {

struct OutcomeWords {
  SaveOutcome Outcome;
  const char* Message;  // UTF-8 Chinese, the source of the window's translation
};

// The messages are marked for Qt's translation tools, which take them from here.
constexpr std::array<OutcomeWords, 7> kWords{{
    {SaveOutcome::Saved, ""},
    {SaveOutcome::NoModel, QT_TRANSLATE_NOOP("SaveOutcome", "请选择动画版本！")},
    {SaveOutcome::NoPictures, QT_TRANSLATE_NOOP("SaveOutcome", "没有载入单色位图！")},
    {SaveOutcome::CannotCreate, QT_TRANSLATE_NOOP("SaveOutcome", "打开输出文件出错！")},
    {SaveOutcome::NotRegularFile, QT_TRANSLATE_NOOP("SaveOutcome", "输出文件不是普通文件！")},
    {SaveOutcome::InputUnreadable, QT_TRANSLATE_NOOP("SaveOutcome", "打开输入文件出错！")},
    {SaveOutcome::WriteFailed, QT_TRANSLATE_NOOP("SaveOutcome", "写入输出文件出错！")},
}};

const OutcomeWords& WordsOf(SaveOutcome outcome) {
  for (const OutcomeWords& w : kWords) {
    if (w.Outcome == outcome) return w;
  }
  // An outcome without a row gets the first one, whose message is empty, so Saved must stay at the
  // front.
  return kWords[0];
}

}  // namespace

QString SaveOutcomeMessage(SaveOutcome outcome) { return QString::fromUtf8(WordsOf(outcome).Message); }

QString SaveResultMessage(const SaveResult& result, const QString& message) {
  // An empty message, as for Saved, stays empty even when there is a reason.
  if (result.Reason.isEmpty() || message.isEmpty()) return message;
  return message + u'\n' + result.Reason;
}

QString SaveResultMessage(const SaveResult& result) {
  return SaveResultMessage(result, SaveOutcomeMessage(result.Outcome));
}

}  // namespace mirelo
