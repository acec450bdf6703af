// Motion presets and marquee text through the editing document, checked on the frames the player draws
// (the recorder `mirelo-ani render` writes from): every tick shows the picture where the plan puts it, so
// a chain plays without a seam and a marquee as one band. Each is one undo step; the project file keeps
// the groups, and the saved animation is what `build` makes of the same description.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "anifile/ani_file.h"
#include "document/description.h"
#include "document/editing_document.h"
#include "document/paths.h"
#include "document/project_file.h"
#include "document/recorder.h"
#include "support/files.h"
#include "support/mono_bmp.h"

namespace mirelo {
namespace {

using testing_support::TempDir;

constexpr int kLcdW = 96;
constexpr int kLcdH = 64;
constexpr int kPicW = 12;
constexpr int kPicH = 8;

// Asymmetric, so that a frame shows which way round and where the picture is.
bool Mark(int x, int y) { return (x * 5 + y * 3) % 7 == 0 || x == 0; }

struct Session {
  TempDir dir;
  EditingDocument doc;
  std::filesystem::path pic = dir.Write("pic.bmp", fixtures::MonoBmp(kPicW, kPicH, Mark));
  std::filesystem::path other = dir.Write("other.bmp", fixtures::MonoBmp(4, 4, [](int, int) { return true; }));

  // The picture in slot 0 resting at (40, 20), another one in slot 1.
  Session() {
    doc.SetSetting(Edit::Model, 0);
    doc.Project().LcdWidth = kLcdW;
    doc.Project().LcdHeight = kLcdH;
    doc.SetSlotPicture(0, pic, kPicW, kPicH);
    doc.SetSlotPicture(1, other, 4, 4);
    doc.Project().Settings[0].SetStartX(40);
    doc.Project().Settings[0].SetEndX(40);
    doc.Project().Settings[0].SetStartY(20);
    doc.Project().Settings[0].SetEndY(20);
    doc.Project().Settings[0].SetDelay(30);
    doc.Project().CurrentPic = 0;
    doc.Begin({}, {}, QStringLiteral("p"));
  }
};

// Every frame of one pass, one per tick.
std::vector<LcdFrame> Frames(const EditingDocument& doc) {
  AnimationProject played = doc.Project();
  played.Header.Times = 1;
  PlaybackOptions options;
  options.MergeRepeats = false;
  std::vector<LcdFrame> frames;
  Play(
      played, [&](int slot) { return doc.Pixels(slot); }, options,
      [&](const LcdFrame& f) {
        frames.push_back(f);
        return true;
      });
  return frames;
}

// The LCD with only `dark(x, y)` of a picture drawn at (left, top).
std::vector<std::uint8_t> Drawn(int left, int top, int width, int height, const std::function<bool(int, int)>& dark) {
  std::vector<std::uint8_t> lcd(kLcdW * kLcdH, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int lx = left + x, ly = top + y;
      if (lx >= 0 && lx < kLcdW && ly >= 0 && ly < kLcdH) lcd[ly * kLcdW + lx] = dark(x, y) ? 1 : 0;
    }
  }
  return lcd;
}

struct FrameCase {
  const char* Name;
  MotionPreset Preset;
  Side From;
  int Ticks;
  int Distance;
};

class PresetFramesTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PresetFramesTest, applyPreset_playerFrames_showThePathTickByTick) {
  const FrameCase& c = GetParam();
  Session s;
  const ProjectState before = s.doc.State();
  PresetError error;
  const std::optional<PresetPlan> plan =
      s.doc.ApplyPreset(s.doc.PresetRequestFor(c.Preset, c.From, c.Ticks, c.Distance), error);
  ASSERT_TRUE(plan) << static_cast<int>(error);
  const int n = plan->Slots();
  ASSERT_EQ(s.doc.UndoStack().count(), 1);
  EXPECT_EQ(s.doc.UndoStack().undoText(), EditText(Edit::ApplyPreset));
  ASSERT_EQ(s.doc.Groups().size(), 1u);
  EXPECT_EQ(s.doc.Groups()[0], (SlotGroup{0, n, c.Preset, c.From, c.Ticks, plan->Distance}));
  EXPECT_EQ(s.doc.Project().PicFile[n], s.other);  // the slot after moved along

  // The frames as ticks: each as many as it lasts. The chain's path, its last frame for the 30 ticks of its
  // hold (the first of them the path's last tick), then the other picture.
  std::vector<std::vector<std::uint8_t>> ticks;
  for (const LcdFrame& f : Frames(s.doc)) {
    for (int k = 0; k < std::max(f.DurationMs / 10, 1); ++k) ticks.push_back(f.Dark);
  }
  const int pathTicks = plan->Ticks();
  ASSERT_EQ(static_cast<int>(ticks.size()), pathTicks - 1 + 30 + 1);
  for (int t = 0; t < pathTicks - 1 + 30; ++t) {
    const int at = plan->Path[std::min(t, pathTicks - 1)];
    const int x = plan->Horizontal ? at : plan->Across;
    const int y = plan->Horizontal ? plan->Across : at;
    EXPECT_EQ(ticks[t], Drawn(x, y, kPicW, kPicH, Mark)) << "tick " << t;
  }

  s.doc.UndoStack().undo();
  EXPECT_EQ(s.doc.State(), before);
  s.doc.UndoStack().redo();
  EXPECT_EQ(s.doc.Groups().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetFramesTest,
                         ::testing::Values(FrameCase{"slideIn", MotionPreset::SlideIn, Side::Left, 40, 0},
                                           FrameCase{"slideOut", MotionPreset::SlideOut, Side::Bottom, 30, 0},
                                           FrameCase{"easeIn", MotionPreset::EaseIn, Side::Right, 50, 30},
                                           FrameCase{"easeOut", MotionPreset::EaseOut, Side::Top, 50, 15},
                                           FrameCase{"easeInOut", MotionPreset::EaseInOut, Side::Left, 60, 36},
                                           FrameCase{"bounce", MotionPreset::Bounce, Side::Top, 80, 20},
                                           FrameCase{"shake", MotionPreset::Shake, Side::Right, 40, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PresetGroupTest, applyPreset_insideAGroup_replansTheWholeChain) {
  Session s;
  PresetError error;
  ASSERT_TRUE(s.doc.ApplyPreset(s.doc.PresetRequestFor(MotionPreset::EaseInOut, Side::Left, 60, 36), error));
  const int before = s.doc.Groups()[0].Count;
  s.doc.Project().CurrentPic = before - 1;  // the last slot of the group
  const PresetRequest again = s.doc.PresetRequestFor(MotionPreset::EaseInOut, Side::Left, 120, 60);
  EXPECT_EQ(again.RestX, 40);  // where the group comes to rest
  EXPECT_EQ(again.RestY, 20);
  EXPECT_EQ(again.MaxSlots, kSlotCount - 1);  // the group's own slots count as free
  const std::optional<PresetPlan> plan = s.doc.ApplyPreset(again, error);
  ASSERT_TRUE(plan);
  ASSERT_EQ(s.doc.Groups().size(), 1u);
  EXPECT_EQ(s.doc.Groups()[0].DurationTicks, 120);
  EXPECT_EQ(s.doc.Groups()[0].Distance, 60);
  EXPECT_EQ(s.doc.Groups()[0].Count, plan->Slots());
  EXPECT_EQ(s.doc.Project().PicFile[plan->Slots()], s.other);
  EXPECT_TRUE(s.doc.Project().PicFile[plan->Slots() + 1].empty());
  EXPECT_EQ(s.doc.Project().Settings[plan->Slots() - 1].EndXValue(), 40);
  EXPECT_EQ(s.doc.UndoStack().count(), 2);
}

TEST(PresetGroupTest, aSlotOfTheChainReplaced_isNoGroupAnyMore_untilUndone) {
  Session s;
  PresetError error;
  ASSERT_TRUE(s.doc.ApplyPreset(s.doc.PresetRequestFor(MotionPreset::Bounce, Side::Top, 80, 20), error));
  ASSERT_TRUE(s.doc.GroupOf(1));
  s.doc.SetSlotPicture(1, s.other, 4, 4);
  EXPECT_FALSE(s.doc.GroupOf(0));
  EXPECT_FALSE(s.doc.GroupOf(1));
  EXPECT_TRUE(s.doc.Groups().empty());  // nor does the project file keep it
  s.doc.UndoStack().undo();
  EXPECT_TRUE(s.doc.GroupOf(1));
}

TEST(PresetGroupTest, applyPreset_moreSlotsThanFree_takesWhatIsLeft) {
  Session s;
  for (int k = 2; k < kSlotCount; ++k) s.doc.SetSlotPicture(k, s.other, 4, 4);
  PresetError error;
  const std::optional<PresetPlan> plan =
      s.doc.ApplyPreset(s.doc.PresetRequestFor(MotionPreset::EaseInOut, Side::Left, 60, 36), error);
  ASSERT_TRUE(plan);  // slot 0 alone: one straight move
  EXPECT_EQ(plan->Slots(), 1);
  EXPECT_EQ(s.doc.Project().PicFile[1], s.other);
}

// A band of text with columns one can tell apart: each column's pattern depends on its number.
bool BandMark(int x, int y) { return ((x * 7 + y * 3) % 11) < 3 || (x % 50 == 0); }

MonoImage Band(int width, int height) {
  MonoImage band;
  band.Width = width;
  band.Height = height;
  band.Stride = MonoStride(width);
  band.Rows.assign(static_cast<std::size_t>(band.Stride) * height, 0xFF);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (BandMark(x, y)) band.Rows[y * band.Stride + (x >> 3)] &= static_cast<std::uint8_t>(~(0x80 >> (x & 7)));
  return band;
}

struct MarqueeCase {
  const char* Name;
  int Width;
  int Speed;
};

class MarqueeFramesTest : public ::testing::TestWithParam<MarqueeCase> {};

TEST_P(MarqueeFramesTest, addMarquee_playerFrames_showOneBandScrolling) {
  const MarqueeCase& c = GetParam();
  Session s;
  const ProjectState before = s.doc.State();
  constexpr int kBandH = 14;
  MarqueeError error;
  SaveResult saved;
  const std::optional<MarqueePlan> plan =
      s.doc.AddMarquee(QDir(FromFsPath(s.dir.path())).filePath(QStringLiteral("text.bmp")), Band(c.Width, kBandH),
                       c.Speed, error, saved);
  ASSERT_TRUE(plan);
  ASSERT_EQ(error, MarqueeError::None);
  const int n = static_cast<int>(plan->Slices.size());
  EXPECT_EQ(s.doc.UndoStack().count(), 1);
  EXPECT_EQ(s.doc.UndoStack().undoText(), EditText(Edit::Marquee));
  EXPECT_EQ(s.doc.Project().PicFile[n], s.other);
  EXPECT_TRUE(QFile::exists(FromFsPath(s.dir / "text-01.bmp")));

  const std::vector<LcdFrame> frames = Frames(s.doc);
  ASSERT_EQ(static_cast<int>(frames.size()), plan->Ticks + 2);  // the band's ticks and the other picture
  const int top = (kLcdH - kBandH) / 2;
  for (int t = 0; t <= plan->Ticks; ++t) {
    // The LCD shows the band from column `left` on, as one picture would if it could be that wide.
    const int left = -kLcdW + c.Speed * t;
    EXPECT_EQ(frames[t].Dark, Drawn(-left, top, c.Width, kBandH, BandMark)) << "tick " << t;
    if (t < plan->Ticks) {
      EXPECT_EQ(frames[t].DurationMs, 10) << "tick " << t;
    }
  }
  s.doc.UndoStack().undo();
  EXPECT_EQ(s.doc.State(), before);
}

INSTANTIATE_TEST_SUITE_P(Bands, MarqueeFramesTest,
                         ::testing::Values(MarqueeCase{"twoSlicesSlow", 300, 1}, MarqueeCase{"manySlices", 700, 3},
                                           MarqueeCase{"fast", 520, 17}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MarqueeTest, addMarquee_tooLongForTheFreeSlots_changesNothing) {
  Session s;
  for (int k = 2; k < kSlotCount - 2; ++k) s.doc.SetSlotPicture(k, s.other, 4, 4);
  s.doc.Begin({}, {}, QStringLiteral("p"));
  const ProjectState before = s.doc.State();
  MarqueeError error;
  SaveResult saved;
  const std::optional<MarqueePlan> plan = s.doc.AddMarquee(
      QDir(FromFsPath(s.dir.path())).filePath(QStringLiteral("text.bmp")), Band(1500, 12), 2, error, saved);
  EXPECT_EQ(error, MarqueeError::NoRoom);
  ASSERT_TRUE(plan);
  EXPECT_GT(plan->Needed, 3);
  EXPECT_EQ(s.doc.State(), before);
  EXPECT_EQ(s.doc.UndoStack().count(), 0);
  EXPECT_FALSE(QFile::exists(FromFsPath(s.dir / "text-01.bmp")));
}

// The project file keeps the groups; its slots, given to `build` as a description written out by hand,
// make the bytes the window saves.
TEST(ChainSaveTest, savedProjectWithPresetAndMarquee_keepsGroups_andBuildsToTheSavedBytes) {
  Session s;
  PresetError error;
  ASSERT_TRUE(s.doc.ApplyPreset(s.doc.PresetRequestFor(MotionPreset::Bounce, Side::Top, 80, 20), error));
  s.doc.Project().CurrentPic = s.doc.Groups()[0].Count + 1;  // past the other picture
  MarqueeError marqueeError;
  SaveResult saved;
  ASSERT_TRUE(s.doc.AddMarquee(QDir(FromFsPath(s.dir.path())).filePath(QStringLiteral("text.bmp")), Band(400, 12), 4,
                               marqueeError, saved));
  const QString project = FromFsPath(s.dir / "boot.json");
  const QString ani = FromFsPath(s.dir / "boot.ani");
  ASSERT_TRUE(s.doc.SaveProject(project).Ok());
  ASSERT_TRUE(s.doc.SaveAnimation(ani).Ok());

  DescriptionError fault;
  const std::optional<LoadedProject> reopened = OpenProjectFile(project, fault);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->State.Groups, s.doc.Groups());

  QString json = QStringLiteral("{\"model\": 0, \"orientation\": \"%1\", \"times\": %2, \"slots\": [")
                     .arg(s.doc.Horizontal() ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                     .arg(s.doc.Project().Header.Times);
  bool firstSlot = true;
  for (int k = 0; k < kSlotCount; ++k) {
    if (!s.doc.Project().IsSlotUsed(k)) continue;
    const PictureSettings& p = s.doc.Project().Settings[k];
    json += QStringLiteral(
                "%1{\"slot\": %2, \"picture\": \"%3\", \"start\": [%4, %5], \"end\": [%6, %7], \"step\": [%8, %9], "
                "\"delay\": %10, \"moveClear\": %11, \"dispClear\": %12}")
                .arg(firstSlot ? QString() : QStringLiteral(", "))
                .arg(k + 1)
                .arg(QDir::fromNativeSeparators(
                    FromFsPath(s.doc.Project().PicFile[k])))  // a backslash is an escape in JSON
                .arg(p.StartXValue())
                .arg(p.StartYValue())
                .arg(p.EndXValue())
                .arg(p.EndYValue())
                .arg(p.MoveX)
                .arg(p.MoveY)
                .arg(p.Delay())
                .arg(p.MoveClear ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(p.DispClear ? QStringLiteral("true") : QStringLiteral("false"));
    firstSlot = false;
  }
  json += QStringLiteral("]}");
  const QString description = FromFsPath(s.dir / "described.json");
  {
    QFile f(description);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json.toUtf8());
  }
  QString why;
  std::optional<LoadedDescription> loaded = LoadDescription(description, why);
  ASSERT_TRUE(loaded) << why.toStdString();
  BuildChoices choices = ToChoices(loaded->Desc);
  choices.FileName = "boot.ani";
  const BuildResult built = BuildAniFile(loaded->Project, choices);
  ASSERT_EQ(built.Error, BuildError::None);
  EXPECT_EQ(testing_support::ReadAll(s.dir / "boot.ani"), built.Bytes);
  // The project file itself is a description `build` takes, groups and all.
  std::optional<LoadedDescription> fromProject = LoadDescription(project, why);
  ASSERT_TRUE(fromProject) << why.toStdString();
  choices = ToChoices(fromProject->Desc);
  choices.FileName = "boot.ani";
  EXPECT_EQ(BuildAniFile(fromProject->Project, choices).Bytes, built.Bytes);
}

}  // namespace
}  // namespace mirelo
