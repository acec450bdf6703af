// Writing an edited or new picture: the file the load command admits with the same pixels, the name of
// the copy beside its source, and a folder that takes nothing.

#include "document/picture_save.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <optional>

#include "bmp/picture_edit.h"
#include "document/file_io.h"
#include "document/paths.h"
#include "support/mono_bmp.h"
#include "support/pixel_art.h"
#include "support/qt_files.h"
#include "support/small_disk.h"

namespace mirelo {
namespace {

using testing_support::Art;
using testing_support::FromArt;
using testing_support::ReadFile;
using testing_support::ToArt;
using testing_support::WriteFile;

QByteArray AsBytes(const std::vector<std::uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// Every name in the folder, hidden ones and temporary files included.
QStringList Listing(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.sort();
  return names;
}

MonoImage Pattern(int width, int height, const std::function<bool(int, int)>& dark) {
  MonoImage picture = *BlankPicture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (dark(x, y)) SetPixel(picture, {x, y}, Tone::Dark);
    }
  }
  return picture;
}

// ---- The written file -----------------------------------------------------------------------------------

struct RoundTripCase {
  const char* name;
  std::function<MonoImage()> make;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class PictureRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// The file passes the load command's check with the picture's size, reads back to the same pixels, and
// holds the standard layout: every byte as an independent writer lays it out (bottom row first from byte
// 62, black entry 0), but for the fields that layout leaves free (image size, resolution, colour counts).
TEST_P(PictureRoundTripTest, savePicture_picture_isAdmittedAndReadsBackTheSame) {
  const MonoImage picture = GetParam().make();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("图片/out.bmp"));
  QDir().mkpath(dir.filePath(QStringLiteral("图片")));

  const SaveResult saved = SavePicture(picture, path);
  ASSERT_TRUE(saved.Ok()) << saved.Reason.toStdString();

  const BitmapCheckResult check = CheckMonoBitmap(ToFsPath(path));
  ASSERT_EQ(check.Check, BitmapCheck::Accepted);
  EXPECT_EQ(check.Width, picture.Width);
  EXPECT_EQ(check.Height, picture.Height);
  MonoImage back;
  ASSERT_EQ(ReadMonoPixels(ToFsPath(path), check.Width, check.Height, back), PixelRead::Ok);
  EXPECT_EQ(ToArt(back), ToArt(picture));

  QByteArray file = ReadFile(path);
  QByteArray expected = AsBytes(fixtures::MonoBmp(picture));
  ASSERT_EQ(file.size(), expected.size());
  file.replace(34, 16, QByteArray(16, 0));
  expected.replace(34, 16, QByteArray(16, 0));
  EXPECT_EQ(file, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureRoundTripTest,
    testing::Values(
        RoundTripCase{"onePixelDark", [] { return FromArt({"#"}); }},
        RoundTripCase{"oneByteWide", [] { return Pattern(8, 2, [](int x, int y) { return (x + y) % 3 == 0; }); }},
        RoundTripCase{"oddWidth", [] { return Pattern(13, 5, [](int x, int y) { return x == y || x == 12; }); }},
        RoundTripCase{"oneRowWord", [] { return Pattern(32, 3, [](int x, int) { return x % 2 == 0; }); }},
        RoundTripCase{"justOverARowWord",
                      [] { return Pattern(33, 4, [](int x, int y) { return x == 32 || y == 0; }); }},
        RoundTripCase{
            "largestChecker",
            [] { return Pattern(kMaxPictureSide, kMaxPictureSide, [](int x, int y) { return (x ^ y) & 1; }); }},
        RoundTripCase{"newLcdPictureDrawnOn",
                      [] {
                        MonoImage p = *BlankPicture(159, 96);
                        DrawLine(p, {0, 0}, {158, 95}, Tone::Dark);
                        FloodFill(p, {158, 0}, Tone::Dark);
                        return p;
                      }},
        // Read through a palette with white first, so its bits are inverted on reading: saved black first,
        // the dark pixels stay dark.
        RoundTripCase{"fromAWhiteFirstFile",
                      [] {
                        fixtures::MonoBmpLayout whiteFirst;
                        whiteFirst.WhiteFirst = true;
                        const auto bytes = fixtures::MonoBmp(
                            20, 6, [](int x, int y) { return x < y * 3; }, whiteFirst);
                        MonoImage p;
                        ReadMonoPixelsBytes(bytes, 20, 6, p);
                        SetPixel(p, {19, 0}, Tone::Dark);
                        return p;
                      }}),
    testing::PrintToStringParamName());

// ---- Where it is written --------------------------------------------------------------------------------

struct NameCase {
  const char* name;
  QStringList existing;    // files in the folder beforehand; a name ending in '/' is a folder, in '@' a dangling link
  const char16_t* source;  // empty for a new picture
  bool overSource;
  const char16_t* written;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PictureNameTest : public testing::TestWithParam<NameCase> {};

// The proposed name is written and nothing else in the folder changes: the source keeps its bytes unless
// the caller asked to write over it.
TEST_P(PictureNameTest, savePicture_proposedPath_writesOnlyThere) {
  const NameCase& c = GetParam();
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("pictures"));
  QDir().mkpath(folder);
  for (const QString& name : c.existing) {
    const QString path = folder + u'/' + name;
    if (name.endsWith(u'/')) {
      QDir().mkpath(path);
    } else if (name.endsWith(u'@')) {
      QFile::link(folder + QStringLiteral("/gone.bmp"), path.chopped(1));
    } else {
      WriteFile(path, "old " + name.toUtf8());
    }
  }
  const QStringList before = Listing(folder);
  const QString source = c.source[0] ? folder + u'/' + QString::fromUtf16(c.source) : QString();

  const QString path = PictureSavePath(source, folder, c.overSource);
  EXPECT_EQ(path, folder + u'/' + QString::fromUtf16(c.written));
  const MonoImage picture = FromArt({"#.#", ".#."});
  ASSERT_TRUE(SavePicture(picture, path).Ok());

  MonoImage back;
  ASSERT_EQ(ReadMonoPixels(ToFsPath(path), 3, 2, back), PixelRead::Ok);
  EXPECT_EQ(ToArt(back), ToArt(picture));
  QStringList after = before;
  if (!after.contains(QString::fromUtf16(c.written))) after.append(QString::fromUtf16(c.written));
  after.sort();
  EXPECT_EQ(Listing(folder), after);
  for (const QString& name : c.existing) {
    if (name.endsWith(u'/') || name.endsWith(u'@') || name == QString::fromUtf16(c.written)) continue;
    EXPECT_EQ(ReadFile(folder + u'/' + name), "old " + name.toUtf8()) << name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureNameTest,
    testing::Values(
        NameCase{"copyBeside", {QStringLiteral("logo.bmp")}, u"logo.bmp", false, u"logo-edited.bmp"},
        NameCase{"copyTakenGoesOnTo2",
                 {QStringLiteral("logo.bmp"), QStringLiteral("logo-edited.bmp")},
                 u"logo.bmp",
                 false,
                 u"logo-edited-2.bmp"},
        // A folder and a dangling link take a name as a file does.
        NameCase{"everyKindOfTakenIsSkipped",
                 {QStringLiteral("logo.bmp"), QStringLiteral("logo-edited.bmp/"), QStringLiteral("logo-edited-2.bmp@"),
                  QStringLiteral("logo-edited-3.bmp")},
                 u"logo.bmp",
                 false,
                 u"logo-edited-4.bmp"},
        NameCase{"aCopyCountsOn", {QStringLiteral("logo-edited.bmp")}, u"logo-edited.bmp", false, u"logo-edited-2.bmp"},
        NameCase{"aNumberedCopyTakesTheFirstFreeNumber",
                 {QStringLiteral("logo-edited-2.bmp")},
                 u"logo-edited-2.bmp",
                 false,
                 u"logo-edited.bmp"},
        NameCase{"notACopysNumber",
                 {QStringLiteral("logo-edited-x.bmp")},
                 u"logo-edited-x.bmp",
                 false,
                 u"logo-edited-x-edited.bmp"},
        NameCase{"suffixCaseKept", {QStringLiteral("LOGO.BMP")}, u"LOGO.BMP", false, u"LOGO-edited.BMP"},
        NameCase{"dotsInTheName", {QStringLiteral("logo.v2.bmp")}, u"logo.v2.bmp", false, u"logo.v2-edited.bmp"},
        NameCase{"chineseName", {QStringLiteral("开机图标.bmp")}, u"开机图标.bmp", false, u"开机图标-edited.bmp"},
        NameCase{"notABmpNameBecomesOne", {QStringLiteral("logo.dib")}, u"logo.dib", false, u"logo-edited.bmp"},
        NameCase{"overTheSourceWhenAsked",
                 {QStringLiteral("logo.bmp"), QStringLiteral("logo-edited.bmp")},
                 u"logo.bmp",
                 true,
                 u"logo.bmp"},
        NameCase{"newPicture", {}, u"", false, u"picture.bmp"},
        NameCase{"newPictureTakenGoesOnTo2", {QStringLiteral("picture.bmp")}, u"", false, u"picture-2.bmp"}),
    testing::PrintToStringParamName());

// ---- A folder that takes nothing ------------------------------------------------------------------------

// Root writes through permissions, so for root the folder is a read-only mount.
TEST(PictureSave, savePicture_unwritableFolder_givesTheSystemsReasonAndLeavesNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows takes a folder's read-only attribute for nothing";
#endif
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("locked"));
  QDir().mkpath(folder);
  std::optional<testing_support::TmpfsMount> mount;
  if (testing_support::IsRoot()) {
    mount.emplace(ToFsPath(folder).string(), "size=64k");
    if (!mount->Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  const QString source = WriteFile(folder + QStringLiteral("/logo.bmp"), AsBytes(fixtures::MonoBmp(FromArt({"#."}))));
  if (mount) {
    ASSERT_TRUE(mount->MakeReadOnly());
  } else {
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  }

  const SaveResult saved = SavePicture(FromArt({".#"}), PictureSavePath(source, folder, false));
  if (!mount) QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  EXPECT_EQ(saved.Outcome, SaveOutcome::CannotCreate);
  EXPECT_EQ(saved.Reason, SystemErrorText(mount ? EROFS : EACCES));
  EXPECT_EQ(Listing(folder), QStringList{QStringLiteral("logo.bmp")});
  EXPECT_EQ(ReadFile(source), AsBytes(fixtures::MonoBmp(FromArt({"#."}))));
}

}  // namespace
}  // namespace mirelo
