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
