#include "app/editor_texts.h"

namespace {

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

QString WindowTitle(const QString& documentName) { return documentName + QStringLiteral("[*] - mirelo"); }

QString SaveChangesQuestion(const QString& name) { return QStringLiteral("“%1”已修改。是否保存更改？").arg(name); }

QString ProjectRefusedMessage(const QString& path, const QString& why) {
  return QStringLiteral("无法打开项目文件：%1\n%2").arg(path, why);
}

QString SlotsNotLoadedMessage(const QStringList& lines) {
  return QStringLiteral("以下图片无法载入，这些位置留空：\n") + lines.join(u'\n');
}

QString SlotNotLoadedLine(int slot, const QString& path, const QString& reason) {
  return QStringLiteral("第 %1 张：%2（%3）").arg(slot + 1).arg(path, reason);
}

QString MissingFileReason() { return QStringLiteral("文件不存在"); }
QString NotRegularFileReason() { return QStringLiteral("不是普通文件"); }
QString UnreadableFileReason() { return QStringLiteral("文件为空或无法读取"); }

QString RecentFileGoneMessage(const QString& path) { return QStringLiteral("文件已不存在：%1").arg(path); }
