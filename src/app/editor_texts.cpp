/*
 * Builds the window's messages, titles and labels as finished strings, putting in the names,
 * counts and reasons the caller passes. Nothing here shows a text or keeps state beyond two
 * constants. SlotsNotLoadedMessage and DeparturesMessage take lists of ready lines and join them
 * under a heading.
 */
#include "app/editor_texts.h"

namespace {

// Built during static initialisation, so AboutText must not be called from another file's static
// initialiser.
const QString kLicence = QStringLiteral("MIT");
// Where the program's sources and its issue tracker live.
const QString kHome = QStringLiteral("https://mirelo.invalid/");

}  // namespace

QString ProgramVersion() { return QStringLiteral(MIRELO_VERSION); }

QString AboutTitle() { return QStringLiteral("关于 mirelo"); }

QString AboutText() {
  return QStringLiteral("mirelo %1\n为电子词典的单色 LCD 制作开机动画。\n\n许可证：%2\n项目主页：%3")
      .arg(ProgramVersion(), kLicence, kHome);
}

QString UntitledName() { return QStringLiteral("无标题"); }

// Qt shows the [*] as an asterisk while the window is marked modified and hides it otherwise;
// without it the mark has no place in the title.
QString WindowTitle(const QString& documentName) { return documentName + QStringLiteral("[*] - mirelo"); }

QString SaveChangesQuestion(const QString& name) { return QStringLiteral("“%1”已修改。是否保存更改？").arg(name); }

// Both values go in through one arg call, so a path holding %2 is kept as it is; chained calls
// would put `why` there.
QString ProjectRefusedMessage(const QString& path, const QString& why) {
  return QStringLiteral("无法打开项目文件：%1\n%2").arg(path, why);
}

QString SlotsNotLoadedMessage(const QStringList& lines) {
  return QStringLiteral("以下图片无法载入，这些位置留空：\n") + lines.join(u'\n');
}

// `slot` counts from 0 and the text from 1: slot 2 reads 第 3 张.
QString SlotNotLoadedLine(int slot, const QString& path, const QString& reason) {
  return QStringLiteral("第 %1 张：%2（%3）").arg(slot + 1).arg(path, reason);
}

QString MissingFileReason() { return QStringLiteral("文件不存在"); }
QString NotRegularFileReason() { return QStringLiteral("不是普通文件"); }
QString UnreadableFileReason() { return QStringLiteral("文件为空或无法读取"); }

QString RecentFileGoneMessage(const QString& path) { return QStringLiteral("文件已不存在：%1").arg(path); }

// OrientationQuestion spells out both words itself, so a new wording must be made there too.
QString HorizontalName() { return QStringLiteral("橫向"); }
QString VerticalName() { return QStringLiteral("纵向"); }

QString OrientationQuestion(const QString& name) {
  return QStringLiteral("“%1”中的图片按橫向和纵向都能读出。\n这些图片是为哪个方向的 LCD 制作的？").arg(name);
}

QString PictureFolderTakenTitle(const QString& taken) {
  return QStringLiteral("“%1”已存在且不是空的，请为图片另选一个空文件夹").arg(taken);
}

QString AniRefusedMessage(const QString& why) { return QStringLiteral("无法打开开机动画文件：\n%1").arg(why); }

QString PictureFolderFailedMessage(const QString& folder, const QString& why) {
  return QStringLiteral("无法把图片写入文件夹：%1\n%2").arg(folder, why);
}

QString DeparturesMessage(const QString& name, const QStringList& departures) {
  return QStringLiteral("“%1”中有以下值无法在窗口中保留，已换成最接近的值；再次保存不会得到原来的文件：\n").arg(name) +
         departures.join(u'\n');
}

// The text takes the arguments in reverse: %1 is `nameFrom`, where the field came from, and %2 is
// `fileName`, the name being saved.
QString NameFieldDeparture(const QString& fileName, const QString& nameFrom) {
  return QStringLiteral("the name field comes from the file name %1; saving as %2 writes another name field")
      .arg(nameFrom, fileName);
}

// The 20 is part of the text, so a change of the slot count needs a change here.
QString NoSlotLeftMessage(int left) {
  return QStringLiteral("第 20 张之后没有位置了，其余 %1 个文件没有载入。").arg(left);
}

QString RestoreRecoveryQuestion(const QString& name, const QString& when) {
  return QStringLiteral("mirelo 上次没有正常退出。\n要恢复“%1”在 %2 时尚未保存的更改吗？").arg(name, when);
}

QString RecoveryUnreadableMessage(const QString& why) {
  return QStringLiteral("上次未保存的更改无法恢复：%1").arg(why);
}

QString GifExportTitle() { return QStringLiteral("导出 GIF"); }
QString ExportingLabel() { return QStringLiteral("正在把动画导出为 GIF……"); }
QString CancellingLabel() { return QStringLiteral("正在取消……"); }
QString GifFailedMessage(const QString& why) { return QStringLiteral("无法导出 GIF：%1").arg(why); }

QString GifCappedMessage(int steps) {
  return QStringLiteral("有图片的移动永远到不了终点，GIF 只含前 %1 步。").arg(steps);
}

QString UsedSlotTip(const QString& fileName, int width, int height) {
  return QStringLiteral("%1（%2 x %3）").arg(fileName).arg(width).arg(height);
}

QString ModelBoxHint() { return QStringLiteral("选择使用该动画的词典机型"); }

// Takes zero or more; the remainder is padded to two digits, so 1205 gives 12.05s and 7 gives
// 0.07s.
QString HundredthsText(long long hundredths) {
  return QString::asprintf("%lld.%02llds", hundredths / 100, hundredths % 100);
}
