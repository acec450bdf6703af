/*
 * Builds the window's messages, captions and tips at the moment they are asked for. Each lookup
 * runs through QCoreApplication::translate, so a text follows the translators installed at the
 * time of the call, and falls back to its source string when none has it. The source string is
 * also the lookup key: changing a word here cuts it off from its translation until that is changed
 * too. Sources are Chinese, with a few in English. Values go in through numbered markers, and
 * lists of lines are appended after the translated heading.
 */
#include "app/texts/editor_texts.h"

#include <QCoreApplication>

#include "document/shown_value.h"
#include "preview/player.h"
#include "preview/timeline.h"

namespace {

const QString kLicence = QStringLiteral("MIT");
// Where the program's sources and its issue tracker live.
const QString kHome = QStringLiteral("https://mirelo.invalid/");

}  // namespace

// MIRELO_VERSION must expand to a plain string literal, since QStringLiteral makes its UTF-16 data
// at compile time.
QString ProgramVersion() { return QStringLiteral(MIRELO_VERSION); }

QString AboutTitle() { return QCoreApplication::translate("TFormMirelo", "关于 mirelo"); }

QString AboutText() {
  // The three values go in with one arg call, matching %1, %2 and %3 in order.
  return QCoreApplication::translate("TFormMirelo",
                                     "mirelo %1\n为电子词典的单色 LCD 制作开机动画。\n\n许可证：%2\n项目主页：%3")
      .arg(ProgramVersion(), kLicence, kHome);
}

QString UntitledName() { return QCoreApplication::translate("TFormMirelo", "无标题"); }

// Qt replaces [*] with its modified mark while the window is flagged as modified and hides it
// otherwise; without the placeholder the flag would have nowhere to show.
QString WindowTitle(const QString& documentName) { return documentName + QStringLiteral("[*] - mirelo"); }

QString SaveChangesQuestion(const QString& name) {
  return QCoreApplication::translate("TFormMirelo", "“%1”已修改。是否保存更改？").arg(name);
}

QString ProjectRefusedMessage(const QString& path, const QString& why) {
  // One arg call with both values fills the markers in a single pass, so a path that itself
  // contains "%2" is shown as it is. Two chained calls would put the reason inside the path.
  return QCoreApplication::translate("TFormMirelo", "无法打开项目文件：%1\n%2").arg(path, why);
}

QString SlotsNotLoadedMessage(const QStringList& lines) {
  // The lines are joined on after the translation and never pass through arg, so percent signs in
  // their paths stay untouched. The heading's closing line break is part of the source, and a
  // translation has to keep it.
  return QCoreApplication::translate("TFormMirelo", "以下图片无法载入，这些位置留空：\n") + lines.join(u'\n');
}

QString SlotNotLoadedLine(int slot, const QString& path, const QString& reason) {
  // Slots count from 0 in the code and from 1 on screen: slot 2 reads as 第 3 张. The number fills
  // %1 first, then path and reason go together into %2 and %3, so neither can disturb the other.
  return QCoreApplication::translate("TFormMirelo", "第 %1 张：%2（%3）").arg(slot + 1).arg(path, reason);
}

QString MissingPicturesMessage(const QStringList& lines) {
  return QCoreApplication::translate("TFormMirelo",
                                     "以下图片找不到，这些位置保留路径和设置（“定位缺失的图片”可找回）：\n") +
         lines.join(u'\n');
}

QString MissingPictureLabel() { return QCoreApplication::translate("TFormMirelo", "图片缺失"); }

QString DeviceHoldTip(int delay) {
  // Dividing the milliseconds by the step gives ticks of a hundredth of a second, the unit
  // HundredthsText takes. The cast keeps 16 bits, so delay must lie within 0 to 65535; 65536 would
  // count as 0.
  return QCoreApplication::translate("TFormMirelo", "设备停留 %1")
      .arg(HundredthsText(mirelo::HoldMilliseconds(static_cast<std::uint16_t>(delay)) / mirelo::kStepMs));
}

QString SetAsideTip() {
  return QCoreApplication::translate("TFormMirelo", "已停用：保留图片和设置，但不播放，也不写入动画文件");
}

QString MissingSlotTip(const QString& path) {
  return QCoreApplication::translate("TFormMirelo", "图片缺失：%1").arg(path);
}

QString SaveWithoutMissingQuestion(const QStringList& lines) {
  // Heading and question are two separate translations with the list between them; the second
  // begins with the blank line that sets it apart.
  return QCoreApplication::translate("TFormMirelo", "以下图片找不到：\n") + lines.join(u'\n') +
         QCoreApplication::translate("TFormMirelo", "\n\n不含这些图片保存动画吗？");
}

QString NoMissingPicturesMessage() { return QCoreApplication::translate("TFormMirelo", "没有缺失的图片。"); }

QString LocatePicturesQuestion() { return QCoreApplication::translate("TFormMirelo", "选择缺失的图片所在的文件夹"); }

QString LocatedPicturesMessage(int found, const QStringList& stillMissing) {
  // The count is reported even when it is 0; the list follows only if something is still missing.
  QString text = QCoreApplication::translate("TFormMirelo", "找回了 %1 张图片。").arg(found);
  if (!stillMissing.isEmpty()) {
    text += QCoreApplication::translate("TFormMirelo", "\n仍然找不到：\n") + stillMissing.join(u'\n');
  }
  return text;
}

QString LargerThanLcdTip(int width, int height) {
  // Chaining arg works for numbers, which cannot bring in a marker of their own.
  return QCoreApplication::translate("TFormMirelo", "大于 LCD（%1 x %2），超出的部分不显示").arg(width).arg(height);
}

QString MissingFileReason() { return QCoreApplication::translate("TFormMirelo", "文件不存在"); }
QString NotRegularFileReason() { return QCoreApplication::translate("TFormMirelo", "不是普通文件"); }
QString UnreadableFileReason() { return QCoreApplication::translate("TFormMirelo", "文件为空或无法读取"); }

QString RecentFileGoneMessage(const QString& path) {
  return QCoreApplication::translate("TFormMirelo", "文件已不存在：%1").arg(path);
}

QString OutputIsInputMessage(const QString& path, const QString& input) {
  return QCoreApplication::translate("TFormMirelo", "不能保存为 %1：这会覆盖项目读取的文件 %2。请换一个文件名。")
      .arg(path, input);
}

QString ShownText(const QString& value) {
  // The length text is handed over with its %1 unfilled, for ShownValue to use when it needs it.
  return mirelo::ShownValue(value, QCoreApplication::translate("TFormMirelo", "共 %1 个字符"));
}

QString DroppedValuesMessage(const QStringList& lines) {
  return QCoreApplication::translate("TFormMirelo", "以下值不能采用，已舍弃：\n") + lines.join(u'\n');
}

QString DroppedValueLine(const QString& key, const QString& value, const QString& reason) {
  return QCoreApplication::translate("TFormMirelo", "%1：%2（%3）").arg(key, value, reason);
}

QString ProposalProblemText(mirelo::ProposalProblem problem) {
  // There is no default case, so a compiler that checks enum switches can point out a new problem
  // without a text. None leaves the switch and gives an empty string.
  switch (problem) {
    case mirelo::ProposalProblem::NotAnimationName:
      return QCoreApplication::translate("TFormMirelo", "不是 .ani 文件");
    case mirelo::ProposalProblem::NotProjectName:
      return QCoreApplication::translate("TFormMirelo", "不是 .json 文件");
    case mirelo::ProposalProblem::NotDocumentName:
      return QCoreApplication::translate("TFormMirelo", "既不是 .json 文件也不是 .ani 文件");
    case mirelo::ProposalProblem::LeavesFolder:
      return QCoreApplication::translate("TFormMirelo", "用 .. 指向项目文件夹之外");
    case mirelo::ProposalProblem::NotAbsolute:
      return QCoreApplication::translate("TFormMirelo", "不是绝对路径");
    case mirelo::ProposalProblem::TooLong:
      return QCoreApplication::translate("TFormMirelo", "比系统允许的任何路径都长");
    case mirelo::ProposalProblem::None:
      break;
  }
  return {};
}

QString ReplaceFileQuestion(const QString& path) {
  return QCoreApplication::translate("TFormMirelo", "“%1”已存在。\n要替换它吗？").arg(path);
}

QString HorizontalName() { return QCoreApplication::translate("TFormMirelo", "橫向"); }
QString VerticalName() { return QCoreApplication::translate("TFormMirelo", "纵向"); }

QString OrientationQuestion(const QString& name) {
  return QCoreApplication::translate("TFormMirelo",
                                     "“%1”中的图片按橫向和纵向都能读出。\n这些图片是为哪个方向的 LCD 制作的？")
      .arg(name);
}

QString PictureFolderTakenTitle(const QString& taken, mirelo::FolderState state) {
  // Free and NotEmpty leave the switch and share the wording below it, which says that the folder
  // is not empty; callers should therefore not ask about a free one.
  switch (state) {
    case mirelo::FolderState::File:
      return QCoreApplication::translate("TFormMirelo", "“%1”是一个文件，不是文件夹，请为图片另选一个空文件夹")
          .arg(taken);
    case mirelo::FolderState::NotAFolder:
      return QCoreApplication::translate("TFormMirelo", "“%1”已存在且不是文件夹，请为图片另选一个空文件夹").arg(taken);
    case mirelo::FolderState::Free:
    case mirelo::FolderState::NotEmpty:
      break;
  }
  return QCoreApplication::translate("TFormMirelo", "“%1”已存在且不是空的，请为图片另选一个空文件夹").arg(taken);
}

QString AniRefusedMessage(const QString& why) {
  return QCoreApplication::translate("TFormMirelo", "无法打开开机动画文件：\n%1").arg(why);
}

QString PictureFolderFailedMessage(const QString& folder, const QString& why) {
  return QCoreApplication::translate("TFormMirelo", "无法把图片写入文件夹：%1\n%2").arg(folder, why);
}

QString DeparturesMessage(const QString& name, const QStringList& departures) {
  // The name is filled in before the departures are added, because arg binds tighter than +.
  // Percent signs in those lines are thus left alone.
  return QCoreApplication::translate("TFormMirelo",
                                     "“%1”中有以下值无法在窗口中保留，已换成最接近的值；再次保存不会得到原来的文件：\n")
             .arg(name) +
         departures.join(u'\n');
}

QString NameFieldDeparture(const QString& fileName, const QString& nameFrom) {
  // The arguments are swapped against the parameter order: %1 is the name the field came from, %2
  // the file name about to be saved.
  return QCoreApplication::translate(
             "TFormMirelo", "the name field comes from the file name %1; saving as %2 writes another name field")
      .arg(nameFrom, fileName);
}

QString NoSlotLeftMessage(int left) {
  // The 20 is written into the text, so a change in the number of slots means changing this source
  // and its translations.
  return QCoreApplication::translate("TFormMirelo", "第 20 张之后没有位置了，其余 %1 个文件没有载入。").arg(left);
}

QString RestoreRecoveryQuestion(const QString& name, const QString& when) {
  return QCoreApplication::translate("TFormMirelo", "mirelo 上次没有正常退出。\n要恢复“%1”在 %2 时尚未保存的更改吗？")
      .arg(name, when);
}

QString RecoveryUnreadableMessage(const QString& why) {
  return QCoreApplication::translate("TFormMirelo", "上次未保存的更改无法恢复：%1").arg(why);
}

QString GifExportTitle() { return QCoreApplication::translate("TFormMirelo", "导出动画"); }
// The GIF's texts are kept word for word; the others are sentences of their own, since the format's name
// sits differently in each language.
QString ExportingLabel(const QString& format) {
  // The comparison is exact and case-sensitive; any other value, "webp" included, gets the GIF
  // wording.
  if (format == u"WebP") return QCoreApplication::translate("TFormMirelo", "正在把动画导出为 WebP……");
  if (format == u"APNG") return QCoreApplication::translate("TFormMirelo", "正在把动画导出为 APNG……");
  return QCoreApplication::translate("TFormMirelo", "正在把动画导出为 GIF……");
}
QString CancellingLabel() { return QCoreApplication::translate("TFormMirelo", "正在取消……"); }
QString ExportFailedMessage(const QString& format, const QString& why) {
  if (format == u"WebP") return QCoreApplication::translate("TFormMirelo", "无法导出 WebP：%1").arg(why);
  if (format == u"APNG") return QCoreApplication::translate("TFormMirelo", "无法导出 APNG：%1").arg(why);
  return QCoreApplication::translate("TFormMirelo", "无法导出 GIF：%1").arg(why);
}

QString ExportCappedMessage(const QString& format, int steps) {
  // Each format has a whole sentence as its key, so a new format needs a branch here as well as in
  // ExportingLabel and ExportFailedMessage.
  if (format == u"WebP")
    return QCoreApplication::translate("TFormMirelo", "有图片的移动永远到不了终点，WebP 只含前 %1 步。").arg(steps);
  if (format == u"APNG")
    return QCoreApplication::translate("TFormMirelo", "有图片的移动永远到不了终点，APNG 只含前 %1 步。").arg(steps);
  return QCoreApplication::translate("TFormMirelo", "有图片的移动永远到不了终点，GIF 只含前 %1 步。").arg(steps);
}

QString ExportUnavailableMessage(const QString& format) {
  // WebP is the fallback here, not GIF: any format but APNG is told that libwebp is absent.
  if (format == u"APNG")
    return QCoreApplication::translate("TFormMirelo", "这个版本的 mirelo 不能导出 APNG：构建时没有 FFmpeg。");
  return QCoreApplication::translate("TFormMirelo", "这个版本的 mirelo 不能导出 WebP：构建时没有 libwebp。");
}

QString UsedSlotTip(const QString& fileName, int width, int height) {
  return QCoreApplication::translate("TFormMirelo", "%1（%2 x %3）").arg(fileName).arg(width).arg(height);
}

// n already counts from 1, unlike the slot given to SlotNotLoadedLine, so nothing is added.
QString SlotName(int n) { return QCoreApplication::translate("TFormMirelo", "第 %1 张图片").arg(n); }
QString PreviousSlotText() { return QCoreApplication::translate("TFormMirelo", "上一张图片"); }
QString NextSlotText() { return QCoreApplication::translate("TFormMirelo", "下一张图片"); }

// Returned with both markers open; the caller fills width first, then height.
QString EmptyLcdReason() { return QCoreApplication::translate("TFormMirelo", "nothing to show: the LCD is %1x%2"); }

QString NoModelText() { return QCoreApplication::translate("TFormMirelo", "No Select"); }

QString BitmapCheckText(mirelo::BitmapCheck check) {
  // The English message is itself the key in the "BitmapCheck" context. A string_view need not end
  // in a null character, which translate requires, hence the std::string copy; it lives until the
  // call is over.
  const std::string_view message = mirelo::BitmapCheckMessage(check);
  return QCoreApplication::translate("BitmapCheck", std::string(message).c_str());
}

QString SaveOutcomeText(mirelo::SaveOutcome outcome) {
  // The context comes from the document code that owns the messages, so both sides look up the
  // same entries. The temporary UTF-8 bytes last until translate returns.
  return QCoreApplication::translate(mirelo::kSaveOutcomeContext, mirelo::SaveOutcomeMessage(outcome).toUtf8());
}

QString SaveResultText(const mirelo::SaveResult& result) {
  // Only the outcome is translated here; SaveResultMessage puts it together with the rest of the
  // result.
  return mirelo::SaveResultMessage(result, SaveOutcomeText(result.Outcome));
}

QString ModelBoxHint() { return QCoreApplication::translate("TFormMirelo", "选择使用该动画的词典机型"); }

QString HundredthsText(long long hundredths) {
  // The remainder is padded to two digits: 5 gives "0.05s" and 65535 gives "655.35s". The value
  // must not be negative, as % keeps the sign and would put a minus after the point.
  return QString::asprintf("%lld.%02llds", hundredths / 100, hundredths % 100);
}
