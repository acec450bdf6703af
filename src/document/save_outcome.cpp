#include "document/save_outcome.h"

#include <QCoreApplication>
#include <array>

namespace mirelo {

namespace {

struct OutcomeWords {
  SaveOutcome Outcome;
  const char* Message;  // Chinese, and the source of the window's translation
  const char16_t* Gloss;
};

constexpr std::array<OutcomeWords, 7> kWords{{
    {SaveOutcome::Saved, QT_TRANSLATE_NOOP("SaveOutcome", ""), u""},
    {SaveOutcome::NoModel, QT_TRANSLATE_NOOP("SaveOutcome", "请选择动画版本！"), u"no model is chosen"},
    {SaveOutcome::NoPictures, QT_TRANSLATE_NOOP("SaveOutcome", "没有载入单色位图！"),
     u"no picture file is left to save"},
    {SaveOutcome::CannotCreate, QT_TRANSLATE_NOOP("SaveOutcome", "打开输出文件出错！"),
     u"the output file cannot be created"},
    {SaveOutcome::NotRegularFile, QT_TRANSLATE_NOOP("SaveOutcome", "输出文件不是普通文件！"),
     u"the output is not a regular file, and only a regular file is ever replaced"},
    {SaveOutcome::InputUnreadable, QT_TRANSLATE_NOOP("SaveOutcome", "打开输入文件出错！"),
     u"a picture could no longer be read"},
    {SaveOutcome::WriteFailed, QT_TRANSLATE_NOOP("SaveOutcome", "写入输出文件出错！"),
     u"writing the output file failed"},
}};

const OutcomeWords& WordsOf(SaveOutcome outcome) {
  for (const OutcomeWords& w : kWords) {
    if (w.Outcome == outcome) return w;
  }
  return kWords[0];
}

}  // namespace

// The command line installs no translator, so it keeps the Chinese text.
QString SaveOutcomeMessage(SaveOutcome outcome) {
  return QCoreApplication::translate("SaveOutcome", WordsOf(outcome).Message);
}

QString SaveOutcomeGloss(SaveOutcome outcome) { return QString::fromUtf16(WordsOf(outcome).Gloss); }

QString SaveResultMessage(const SaveResult& result) {
  const QString message = SaveOutcomeMessage(result.Outcome);
  if (result.Reason.isEmpty() || message.isEmpty()) return message;
  return message + u'\n' + result.Reason;
}

}  // namespace mirelo
