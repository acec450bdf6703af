/*
 * Words the question asked when pictures no longer fit the LCD, and the texts for the work that
 * follows. FitQuestion sorts the plan by problem: slots with None can be converted again, and the
 * rest are counted by reason through ProblemLine. The result is one string of lines, with empty
 * ones as spacing.
 */
#include "app/texts/fit_texts.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {

QString ProblemLine(mirelo::RefitProblem problem, int count) {
  const char* text = "";
  switch (problem) {
    case mirelo::RefitProblem::None:
      return {};
    case mirelo::RefitProblem::NotMadeHere:
      // QT_TRANSLATE_NOOP only marks the string for extraction and yields it unchanged; the lookup
      // happens at the end of the function, and its context has to match the one named here.
      text = QT_TRANSLATE_NOOP("TFormMirelo", "%1 张不是在本程序中转换的（载入的位图），没有来源可用");
      break;
    case mirelo::RefitProblem::SourceMissing:
      text = QT_TRANSLATE_NOOP("TFormMirelo", "%1 张的来源文件已不在原处");
      break;
    case mirelo::RefitProblem::ChangedSince:
      text = QT_TRANSLATE_NOOP("TFormMirelo", "%1 张在转换之后被修改过，重新转换会丢失修改");
      break;
    case mirelo::RefitProblem::SizedToText:
      text = QT_TRANSLATE_NOOP("TFormMirelo", "%1 张是按文字大小生成的文字图片，重新生成也一样大");
      break;
    case mirelo::RefitProblem::Failed:
      text = QT_TRANSLATE_NOOP("TFormMirelo", "%1 张无法再次转换");
      break;
  }
  return QCoreApplication::translate("TFormMirelo", text).arg(count);
}

}  // namespace

QString FitQuestion(int width, int height, const std::vector<mirelo::RefitSlot>& plan) {
  const auto count = [&](mirelo::RefitProblem problem) {
    return static_cast<int>(
        std::count_if(plan.begin(), plan.end(), [&](const mirelo::RefitSlot& s) { return s.Problem == problem; }));
  };
  // For a plan of 5 with 2 None, 2 SourceMissing and 1 Failed, fitable is 2 and left is 3, split
  // into lines of 2 and 1.
  const int fitable = count(mirelo::RefitProblem::None);
  QStringList lines;
  lines << QCoreApplication::translate("TFormMirelo",
                                       "有 %1 张图片比 LCD（%2 × %3）大，显示时会被裁切，它们的位置已标为红色。")
               .arg(plan.size())
               .arg(width)
               .arg(height);
  if (fitable > 0) {
    lines << QString()
          << QCoreApplication::translate("TFormMirelo",
                                         "其中 %1 张是在本程序中转换的，可以用原来的设置从来源按新的 LCD 大小重新转换"
                                         "（写入新的位图，原来的位图保留，可以撤销）。")
                 .arg(fitable);
  }
  const int left = static_cast<int>(plan.size()) - fitable;
  if (left > 0) {
    lines << QString() << QCoreApplication::translate("TFormMirelo", "%1 张保持原样：").arg(left);
    // This list sets the order of the lines. It has to name each problem except None, or the lines
    // would add up to less than left.
    for (mirelo::RefitProblem problem :
         {mirelo::RefitProblem::NotMadeHere, mirelo::RefitProblem::SourceMissing, mirelo::RefitProblem::ChangedSince,
          mirelo::RefitProblem::SizedToText, mirelo::RefitProblem::Failed}) {
      if (const int n = count(problem); n > 0) lines << QStringLiteral("  • ") + ProblemLine(problem, n);
    }
  }
  // With nothing to convert, the text ends as a plain notice without a question.
  if (fitable > 0)
    lines << QString() << QCoreApplication::translate("TFormMirelo", "要重新转换这 %1 张图片吗？").arg(fitable);
  return lines.join(u'\n');
}

QString FittingLabel() { return QCoreApplication::translate("TFormMirelo", "正在重新转换图片……"); }

QString FitFailedMessage(int count, const QString& why) {
  // The count goes in first and the reason last, so a marker inside the reason is not filled.
  return QCoreApplication::translate("TFormMirelo", "有 %1 张图片无法重新转换，保持原样：\n%2").arg(count).arg(why);
}
