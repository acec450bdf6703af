/*
 * Builds the import dialog's file filter from what Qt and the video code can read, and words the
 * messages about importing, converting and writing pictures. The messages use the same translation
 * context as the window's other texts.
 */
#include "app/texts/import_texts.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QStringList>

#include "document/video_frames.h"

QString ImportFilter() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    const QString suffix = QString::fromLatin1(format);
    // Both cases are listed, as in "*.png *.PNG", because name matching can depend on case.
    patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
  }
  for (const QString& suffix : mirelo::VideoFileSuffixes()) {
    patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
  }
  // Qt's file dialogs take the patterns from inside the parentheses, separated by spaces, so a
  // translation must keep the parentheses around %1.
  return QCoreApplication::translate("TFormMirelo", "图片和视频 (%1)").arg(patterns.join(u' '));
}

QString DecodingLabel() { return QCoreApplication::translate("TFormMirelo", "正在读取图片……"); }

QString ImportRefusedMessage(const QString& path, const QString& why) {
  return QCoreApplication::translate("TFormMirelo", "无法导入图片：%1\n%2").arg(path, why);
}

QString PictureSaveFailedMessage(const QString& path, const QString& why) {
  return QCoreApplication::translate("TFormMirelo", "无法保存转换后的位图：%1\n%2").arg(path, why);
}

QString PictureSetFailedMessage(const QString& path, const QString& why) {
  return QCoreApplication::translate("TFormMirelo", "无法写入转换后的位图：%1\n%2").arg(path, why);
}

QString TextPictureFailedMessage(const QString& why) {
  return QCoreApplication::translate("TFormMirelo", "无法生成文字图片：%1").arg(why);
}

QString ReplaceFilesQuestion(const QString& folder, int count, const QString& first) {
  // Only one file is named, as an example; count covers them all.
  return QCoreApplication::translate("TFormMirelo", "文件夹“%1”中已有 %2 个同名文件（如 %3）。\n要替换它们吗？")
      .arg(folder)
      .arg(count)
      .arg(first);
}

QString FramesLeftOutMessage(int left) {
  // The 20 is fixed in the text, as in NoSlotLeftMessage, which counts files where this counts
  // frames.
  return QCoreApplication::translate("TFormMirelo", "第 20 张之后没有位置了，其余 %1 帧没有载入。").arg(left);
}
