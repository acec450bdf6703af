// The window's project file: a description `build` takes, with the window's own keys and their defaults,
// pictures relative to the project's folder or absolute, and the slots that cannot be loaded listed.

#include "document/project_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "document/paths.h"
#include "support/mono_bmp.h"
#include "support/qt_files.h"

namespace mirelo {
namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Makes a checkerboard BMP of the given size, dark where x and y differ in their lowest bit. The
// QByteArray copies the bytes, so the result outlives the vector. No limit is applied here, which
// lets a test make a picture that is one pixel too wide.
QByteArray Bmp(int width, int height) {
  const std::vector<std::uint8_t> b = fixtures::MonoBmp(width, height, [](int x, int y) { return (x ^ y) & 1; });
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// A missing or damaged file gives an empty object rather than an error, so a check that a key is
// absent says nothing about whether the file could be read. Pair it with a check that does.
QJsonObject ReadJson(const QString& path) { return QJsonDocument::fromJson(ReadFile(path)).object(); }

// Googletest builds a new fixture for each test, so each one, every parameter case included,
// starts with its own empty folder, which is deleted with the fixture.
class ProjectFileTest : public ::testing::Test {
 protected:
  // Only puts the name together: nothing is created, so a test can also use it to name a file that
  // must not exist.
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // The default 8 by 8 matches the size most tests hand to SetSlotPicture. WriteFile is relied on
  // to create parent folders, as the placement cases use names such as "project/pics/a/logo.bmp"
  // without making the folder first.
  QString Picture(const QString& name, int width = 8, int height = 8) const {
    return WriteFile(Path(name), Bmp(width, height));
  }
  QString Json(const QString& name, const QByteArray& json) const { return WriteFile(Path(name), json); }

  QTemporaryDir dir_;
};

// ---- Where a picture lies, and how the project file names it -------------------------------------------

struct PlacementCase {
  const char* Name;
  const char16_t* Picture;  // under the scratch folder
  bool Relative;            // written relative to the project's folder "project/"
  const char16_t* Written;  // the relative form; ignored when absolute
};
// Googletest finds this through the namespace of its argument, so it must stay beside the struct.
// A failing case is then shown by its name and not as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.Name; }

// Parameters are added here and not in ProjectFileTest, because the TEST_F tests share that
// fixture and take none.
class Placement : public ProjectFileTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, saveThenOpen_picturePlaced_writtenRelativeOnlyInsideAndReadBack) {
  const PlacementCase& c = GetParam();
  const QString picture = Picture(QString::fromUtf16(c.Picture));
  ProjectState state;
  state.ModelRow = 1;
  // Slots count from 0 in memory and from 1 in the file: index 4 is slot 5. The file lists only
  // slots that have a picture, so this one is still the first entry of "slots".
  state.Project.SetSlotPicture(4, ToFsPath(picture), 8, 8);
  const QString file = Path(QStringLiteral("project/动画.json"));
  // For a picture outside, such as "other/logo.bmp", nothing else has made the project's folder,
  // and the save needs it to exist.
  QDir().mkpath(Path(QStringLiteral("project")));
  ASSERT_TRUE(SaveProjectFile(file, state, {}).Ok());

  // An absent entry reads as an empty string, so a bad file fails the comparison below instead of
  // crashing the test.
  const QString written = ReadJson(file)[QStringLiteral("slots")][0][QStringLiteral("picture")].toString();
  EXPECT_EQ(written, c.Relative ? QString::fromUtf16(c.Written) : picture) << written.toStdString();
  DescriptionError error;
  const std::optional<LoadedProject> opened = OpenProjectFile(file, error);
  ASSERT_TRUE(opened) << error.Text().toStdString();
  EXPECT_TRUE(opened->Failures.empty());
  // A relative path is resolved against the project's folder on opening: the file holds
  // "logo.bmp", the state holds the full path again. That is why the whole state can equal the one
  // saved.
  EXPECT_EQ(FromFsPath(opened->State.Project.PicFile[4]), picture);
  EXPECT_TRUE(opened->State == state);
}

// Inside means at any depth below the project's folder. "project2/logo.bmp" begins with the same
// letters as "project", so comparing path text without the separator would wrongly take it as
// inside.
INSTANTIATE_TEST_SUITE_P(Cases, Placement,
                         ::testing::Values(PlacementCase{"inTheFolder", u"project/logo.bmp", true, u"logo.bmp"},
                                           PlacementCase{"below", u"project/pics/a/logo.bmp", true, u"pics/a/logo.bmp"},
                                           PlacementCase{"chineseBelow", u"project/图片/开机.bmp", true,
                                                         u"图片/开机.bmp"},
                                           PlacementCase{"besideTheFolder", u"other/logo.bmp", false, u""},
                                           PlacementCase{"aboveTheFolder", u"logo.bmp", false, u""},
                                           PlacementCase{"chineseOutside", u"外面/标志.bmp", false, u""},
                                           PlacementCase{"folderNamePrefix", u"project2/logo.bmp", false, u""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The whole state and every key -------------------------------------------------------------------

TEST_F(ProjectFileTest, saveThenOpen_everyKey_givesTheSameStateAndAnimation) {
  ProjectState state;
  state.ModelRow = 2;  // "K40(1430, 1570)" shares its code with "K10": the file keeps the row by its text
  state.Horizontal = false;
  AnimationProject& p = state.Project;
  p.Header.Times = 7;
  // Zero is a valid size and must come back as 0, not be taken for a key left out. Both numbers
  // must also win over the size that the model would give.
  p.LcdWidth = 0;
  p.LcdHeight = 33;
  p.CurrentPic = 19;
  // The sizes must be those of the files written: opening takes them from the bitmaps, since the
  // project file is not where they are read from, and the states are compared whole. 255 is the
  // widest picture accepted; 256 is refused as too wide.
  p.SetSlotPicture(0, ToFsPath(Picture(QStringLiteral("a.bmp"), 13, 12)), 13, 12);
  p.SetSlotPicture(19, ToFsPath(Picture(QStringLiteral("b.bmp"), 255, 1)), 255, 1);
  p.Settings[0].SetStartX(-250);
  p.Settings[0].SetEndY(250);
  p.Settings[0].MoveX = 32;
  p.Settings[0].MoveClear = 1;
  p.Settings[0].SetDelay(kEndlessDelay);
  p.Settings[19].SetDelay(0);
  p.Settings[19].DispClear = 1;
  p.SetAside[19] = true;
  const QString file = Path(QStringLiteral("p.json"));
  // The animation's path is passed beside the state and comes back in LoadedProject, so the state
  // comparison does not cover it. The folder "out" is never created: the path is only recorded,
  // relative to the project's folder.
  ASSERT_TRUE(SaveProjectFile(file, state, Path(QStringLiteral("out/boot.ani"))).Ok());

  const QJsonObject json = ReadJson(file);
  EXPECT_EQ(json[QStringLiteral("model")].toString(), QStringLiteral("K40(1430, 1570)"));
  EXPECT_EQ(json[QStringLiteral("orientation")].toString(), QStringLiteral("vertical"));
  EXPECT_EQ(json[QStringLiteral("lcd")].toArray(), (QJsonArray{0, 33}));
  EXPECT_EQ(json[QStringLiteral("currentSlot")].toInt(), 20);
  EXPECT_EQ(json[QStringLiteral("animation")].toString(), QStringLiteral("out/boot.ani"));
  // Only a slot set aside says so: one that plays is written as files before the key were.
  const QJsonArray slotList = json[QStringLiteral("slots")].toArray();
  // Stops the test before entries are indexed. Entry 1 is slot 20, as the empty slots between are
  // not written.
  ASSERT_EQ(slotList.size(), 2);
  EXPECT_FALSE(slotList[0].toObject().contains(QStringLiteral("disabled")));
  EXPECT_EQ(slotList[1][QStringLiteral("disabled")], QJsonValue(true));
  DescriptionError error;
  const std::optional<LoadedProject> opened = OpenProjectFile(file, error);
  ASSERT_TRUE(opened) << error.Text().toStdString();
  EXPECT_TRUE(opened->State == state);
  EXPECT_EQ(opened->Animation, Path(QStringLiteral("out/boot.ani")));
}

// A picture that moved keeps its slot: the path and settings are written back as they were read.
TEST_F(ProjectFileTest, saveThenOpen_slotWhosePictureIsMissing_keepsItsPathAndSettings) {
  ProjectState state;
  state.ModelRow = 0;
  state.Project.SetSlotPicture(1, ToFsPath(Picture(QStringLiteral("kept.bmp"))), 8, 8);
  // This file is never written, so saving must work from the path alone, without opening the
  // picture.
  state.Project.SetSlotPicture(2, ToFsPath(Path(QStringLiteral("gone.bmp"))), 8, 8);
  state.Project.Settings[2].MoveY = 5;
  state.Project.SetAside[2] = true;
  const QString file = Path(QStringLiteral("p.json"));
  ASSERT_TRUE(SaveProjectFile(file, state, {}).Ok());
  const QJsonArray written = ReadJson(file)[QStringLiteral("slots")].toArray();
  ASSERT_EQ(written.size(), 2);
  EXPECT_EQ(written[1][QStringLiteral("slot")].toInt(), 3);
  EXPECT_EQ(written[1][QStringLiteral("picture")].toString(), QStringLiteral("gone.bmp"));

  DescriptionError error;
  const std::optional<LoadedProject> opened = OpenProjectFile(file, error);
  ASSERT_TRUE(opened) << error.Text().toStdString();
  EXPECT_TRUE(opened->Failures.empty());
  // A picture that is gone is listed here by its index from 0 and is not a failure. The slot then
  // counts as missing and not as used, so code that goes through used slots passes over it while
  // its settings stay.
  EXPECT_EQ(opened->Missing, std::vector<int>{2});
  EXPECT_TRUE(opened->State.Project.IsSlotMissing(2));
  EXPECT_FALSE(opened->State.Project.IsSlotUsed(2));
  EXPECT_EQ(opened->State.Project.Settings[2].MoveY, 5);
  EXPECT_TRUE(opened->State.Project.SetAside[2]);
}

// A project with neither a model nor a picture is a project file, and `build` refuses it as the window's
// save command does.
TEST_F(ProjectFileTest, save_noModelNoPicture_opensAsProjectAndBuildRefusesIt) {
  const QString file = Path(QStringLiteral("empty.json"));
  ASSERT_TRUE(SaveProjectFile(file, ProjectState{}, {}).Ok());
  EXPECT_FALSE(ReadJson(file).contains(QStringLiteral("model")));
  DescriptionError error;
  const std::optional<LoadedProject> opened = OpenProjectFile(file, error);
  ASSERT_TRUE(opened) << error.Text().toStdString();
  EXPECT_TRUE(opened->State == ProjectState{});
  // The same bytes are read under the stricter rule: for a build the model is required, while
  // opening a project accepts its absence.
  EXPECT_FALSE(ParseDescription(ReadFile(file), error, DescriptionUse::Build));
  EXPECT_EQ(error.Key, QStringLiteral("model"));
}

// ---- Defaults of the keys a description may leave out ---------------------------------------------------

struct DefaultsCase {
  const char* Name;
  const char* Json;
  // The row in the model list, counted from 0; -1 when no model is chosen.
  int ModelRow;
  bool Horizontal;
  int Times;
  int LcdWidth;
  int LcdHeight;
  // Counted from 0, so "currentSlot": 20 in the JSON is expected here as 19.
  int CurrentPic;
};
void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.Name; }

class Defaults : public ProjectFileTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(Defaults, open_keysLeftOut_takeTheirDefaults) {
  const DefaultsCase& c = GetParam();
  // Only "buildExample" names this picture. It lies beside p.json because relative paths start at
  // the project's folder.
  Picture(QStringLiteral("logo.bmp"));
  DescriptionError error;
  const std::optional<LoadedProject> opened = OpenProjectFile(Json(QStringLiteral("p.json"), c.Json), error);
  ASSERT_TRUE(opened) << error.Text().toStdString();
  const ProjectState& s = opened->State;
  EXPECT_EQ(s.ModelRow, c.ModelRow);
  EXPECT_EQ(s.Horizontal, c.Horizontal);
  EXPECT_EQ(s.Project.Header.Times, c.Times);
  EXPECT_EQ(s.Project.LcdWidth, c.LcdWidth);
  EXPECT_EQ(s.Project.LcdHeight, c.LcdHeight);
  EXPECT_EQ(s.Project.CurrentPic, c.CurrentPic);
  EXPECT_TRUE(opened->Animation.isEmpty());
}

// The defaults depend on the model. With none, the picture area is 200 by 120 and the orientation
// vertical; K10 gives 159 by 96 and horizontal, KT55(1260) gives 130 by 64. An "lcd" key replaces
// both numbers. The raw string with the delimiter j needs it, because the model's text contains a
// closing parenthesis followed by a quote, which would end a plain one early.
INSTANTIATE_TEST_SUITE_P(
    Cases, Defaults,
    ::testing::Values(DefaultsCase{"nothing", "{}", -1, false, 255, 200, 120, 0},
                      DefaultsCase{"buildExample", R"({"model": "K10", "slots": [{"slot": 3, "picture": "logo.bmp"}]})",
                                   0, true, 255, 159, 96, 0},
                      DefaultsCase{"modelAndOrientation", R"j({"model": "KT55(1260)", "orientation": "horizontal"})j",
                                   1, true, 255, 130, 64, 0},
                      DefaultsCase{"windowKeys", R"({"times": 3, "lcd": [17, 0], "currentSlot": 20, "slots": []})", -1,
                                   false, 3, 17, 0, 19}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProjectFileTest, buildDescription_windowKeys_areCheckedAndAccepted) {
  // The parser works on text alone: neither a.bmp nor x.ani exists, and the animation's path stays
  // as written because no project folder is known here. The model may be given as a number as well
  // as by its text.
  DescriptionError error;
  const std::optional<Description> d = ParseDescription(
      R"({"model": 0, "lcd": [200, 120], "currentSlot": 1, "animation": "x.ani", "slots": [{"slot": 1, "picture": "a.bmp"}]})",
      error, DescriptionUse::Build);
  ASSERT_TRUE(d) << error.Text().toStdString();
  EXPECT_EQ(d->Lcd, (LcdSize{200, 120}));
  EXPECT_EQ(d->CurrentSlot, 0);
  EXPECT_EQ(d->Animation, QStringLiteral("x.ani"));
}

// ---- Pictures that cannot be loaded, and files that are not projects -------------------------------------

TEST_F(ProjectFileTest, open_picturesMissingOrRefused_loadsTheRestAndListsEachSlot) {
  Picture(QStringLiteral("ok.bmp"), 10, 4);
  Picture(QStringLiteral("wide.bmp"), 256, 1);
  WriteFile(Path(QStringLiteral("text.bmp")), "not a bitmap");
  // A folder with a picture's name exists, so it must be reported as not a regular file and not as
  // missing.
  QDir().mkpath(Path(QStringLiteral("folder.bmp")));
  // Each slot meets a different end: 1 is missing, 2 loads, 3 is a folder, 4 is not a bitmap and 5
  // is one pixel too wide.
  const QString file = Json(QStringLiteral("p.json"), R"({"model": 3, "slots": [
      {"slot": 1, "picture": "gone.bmp"}, {"slot": 2, "picture": "ok.bmp", "step": [3, 4]},
      {"slot": 3, "picture": "folder.bmp"}, {"slot": 4, "picture": "text.bmp"},
      {"slot": 5, "picture": "wide.bmp"}]})");
  DescriptionError error;
  const std::optional<LoadedProject> opened = OpenProjectFile(file, error);
  ASSERT_TRUE(opened) << error.Text().toStdString();
  const AnimationProject& p = opened->State.Project;
  EXPECT_TRUE(p.IsSlotUsed(1));
  EXPECT_EQ(p.PicSize[1].Width, 10);
  EXPECT_EQ(p.Settings[1].MoveY, 4);
  EXPECT_EQ(opened->Missing, std::vector<int>{0});
  EXPECT_EQ(FromFsPath(p.PicFile[0]), Path(QStringLiteral("gone.bmp")));
  // Unlike the missing picture, which keeps its path, a picture that exists but cannot be used
  // leaves its slot empty with default settings. These are slots 3, 4 and 5 of the file.
  for (int k : {2, 3, 4}) {
    EXPECT_TRUE(p.PicFile[k].empty()) << k;
    EXPECT_EQ(p.Settings[k], PictureSettings{}) << k;
  }
  const std::vector<SlotLoadFailure>& f = opened->Failures;
  // Failures come in slot order, so the entries below belong to slots 3, 4 and 5. The count is
  // asserted first because they are indexed.
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].Slot, 2);
  EXPECT_EQ(f[0].Problem, PictureProblem::NotRegularFile);
  EXPECT_EQ(f[1].Problem, PictureProblem::Refused);
  EXPECT_EQ(f[1].Check, BitmapCheck::NotBmp);
  EXPECT_EQ(f[2].Check, BitmapCheck::TooWide);
}

struct BadCase {
  const char* Name;
  const char* Json;
  // The path to the value at fault, with array positions from 0, as in "slots[1].slot". Empty when
  // the document as a whole is at fault.
  const char* Key;
  const char* Message;  // the start of the reason
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }

class Refused : public ProjectFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(Refused, open_damagedOrForeign_namesTheKeyAndTheReason) {
  const BadCase& c = GetParam();
  DescriptionError error;
  EXPECT_FALSE(OpenProjectFile(Json(QStringLiteral("bad.json"), c.Json), error));
  EXPECT_EQ(error.Key, QString::fromUtf8(c.Key));
  EXPECT_TRUE(error.Message.startsWith(QString::fromUtf8(c.Message))) << error.Text().toStdString();
}

// The cut text has 27 characters, so the parser stops at column 28, just past its end. A group
// that starts at slot 19 has only 19 and 20 left, hence the limit of 2 for its count. In
// "lcdTooTall" the width 0 is valid, so the error names the second number.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(BadCase{"cutShort", R"({"model": "K10", "slots": [)", "", "not valid JSON at line 1, column 28"},
                      BadCase{"notAnObject", "[]", "", "must be a JSON object"},
                      BadCase{"foreignKey", R"({"frames": []})", "frames", "unknown key"},
                      BadCase{"lcdTooWide", R"({"lcd": [201, 0]})", "lcd[0]", "201 is out of range 0 to 200"},
                      BadCase{"lcdTooTall", R"({"lcd": [0, 121]})", "lcd[1]", "121 is out of range 0 to 120"},
                      BadCase{"lcdText", R"({"lcd": "200x120"})", "lcd", "must be an array of two whole numbers"},
                      BadCase{"currentSlotZero", R"({"currentSlot": 0})", "currentSlot", "0 is out of range 1 to 20"},
                      BadCase{"animationNumber", R"({"animation": 3})", "animation",
                              "must be the path of an animation file, not a number"},
                      BadCase{"slotTwice", R"({"slots": [{"slot": 1, "picture": "a"}, {"slot": 1, "picture": "b"}]})",
                              "slots[1].slot", "slot 1 is already given"},
                      BadCase{"groupsNotAnArray", R"({"groups": {}})", "groups", "must be an array of groups"},
                      BadCase{"groupUnknownPreset",
                              R"({"groups": [{"first": 1, "count": 2, "preset": "wobble", "side": "left",
                                  "ticks": 50, "distance": 0}]})",
                              "groups[0].preset", "must be one of slideIn, slideOut"},
                      BadCase{"groupPastTheLastSlot",
                              R"({"groups": [{"first": 19, "count": 3, "preset": "bounce", "side": "top",
                                  "ticks": 50, "distance": 0}]})",
                              "groups[0].count", "3 is out of range 1 to 2"},
                      BadCase{"groupWithoutTicks",
                              R"({"groups": [{"first": 1, "count": 2, "preset": "shake", "side": "left",
                                  "distance": 4}]})",
                              "groups[0].ticks", "missing"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProjectFileTest, open_noFile_saysSo) {
  DescriptionError error;
  EXPECT_FALSE(OpenProjectFile(Path(QStringLiteral("none.json")), error));
  // The project file itself being absent is an error, whereas an absent picture is only listed.
  // With no key involved, the text is the bare reason.
  EXPECT_EQ(error.Text(), QStringLiteral("no such file"));
}

}  // namespace
}  // namespace mirelo
