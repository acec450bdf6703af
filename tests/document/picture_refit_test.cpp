// Pictures made here keep what they were made from, in the document and in its project file, and a
// smaller LCD makes them again from there: through the import's own conversion, as one undo step that
// gives back the old files, sizes and origins exactly. Pictures not made here, or changed since, are left.

#include "document/picture_refit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cerrno>

#include "document/editing_document.h"
#include "document/paths.h"
#include "document/picture_save.h"
#include "document/project_file.h"
#include "picture_fixtures.h"
#include "support/failing_io.h"
#include "support/files.h"
#include "support/mono_bmp.h"
#include "support/videos.h"

namespace mirelo {
namespace {

using testing_support::ReadAll;
using testing_support::WriteAll;

constexpr int kKt55 = 1;  // 130 x 64

// A disc on a grey ramp: a picture whose conversion depends on its size everywhere.
std::array<std::uint8_t, 4> Disc(int x, int y) {
  const int dx = x - 100, dy = y - 60;
  const auto level = static_cast<std::uint8_t>(dx * dx + dy * dy < 50 * 50 ? 20 : 60 + x);
  return {level, level, level, 255};
}

ConvertSettings FitTo(QSize box) {
  ConvertSettings s;
  s.Size = SizeMode::Fit;
  s.Box = box;
  return s;
}

MonoImage Converted(const QString& source, std::size_t frame, const ConvertSettings& settings) {
  QString error;
  const std::optional<DecodedPicture> picture = DecodePicture(source, error);
  EXPECT_TRUE(picture) << error.toStdString();
  const std::optional<MonoImage> mono = ConvertFrame(*picture, frame, settings, error);
  EXPECT_TRUE(mono) << error.toStdString();
  return *mono;
}

MonoImage FileOf(const EditingDocument& doc, int slot) {
  const std::optional<MonoImage> pixels = SlotPixels(doc.Project(), slot, nullptr);
  EXPECT_TRUE(pixels);
  return pixels.value_or(MonoImage{});
}

// A document whose slot 2 holds logo.png converted at the whole LCD (200 x 120) as the import converts it,
// with a motion of its own; no step to undo.
struct Session {
  QTemporaryDir dir;
  EditingDocument doc;
  QString source = dir.filePath(QStringLiteral("logo.png"));
  QString picture = dir.filePath(QStringLiteral("logo.bmp"));
  ConvertSettings settings = FitTo({200, 120});

  Session() {
    WriteAll(ToFsPath(source), fixtures::WritePng(200, 120, Disc));
    Import(2, source, picture, settings);
    doc.Project().Settings[2].SetStartX(-7);
    doc.Project().Settings[2].MoveX = 3;
    doc.Begin({}, {}, QStringLiteral("p"));
  }

  void Import(int slot, const QString& from, const QString& to, const ConvertSettings& s, int frame = 0) {
    ASSERT_TRUE(SavePicture(Converted(from, static_cast<std::size_t>(frame), s), to).Ok());
    PictureLoad load(to);
    load.Origin.emplace();
    load.Origin->Source = from;
    load.Origin->Frame = frame;
    load.Origin->Convert = s;
    ASSERT_EQ(doc.LoadPictures(slot, {load}).Loaded, 1);
  }

  std::vector<int> Fit() {
    RefitWork work;
    SaveResult written;
    QString failed;
    std::vector<int> taken = doc.FitPictures(work, written, failed);
    EXPECT_TRUE(written.Ok()) << failed.toStdString();
    return taken;
  }
};

TEST(PictureRefit, import_recordsSourceFrameSettingsAndTheMadePixels) {
  Session s;
  const std::optional<PictureOrigin>& origin = s.doc.Origin(2);
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->Kind, OriginKind::Picture);
  EXPECT_EQ(origin->Source, s.source);
  EXPECT_EQ(origin->Convert, s.settings);
  EXPECT_EQ(origin->Digest, PixelsDigest(FileOf(s.doc, 2)));
}

TEST(PictureRefit, smallerModel_madeAgainFromTheSourceAtTheNewLcd_oneStep_undoneExactly) {
  Session s;
  s.doc.SetSetting(Edit::Model, kKt55);
  ASSERT_EQ(s.doc.UndoStack().count(), 1);
  const ProjectState before = s.doc.State();
  const std::vector<std::uint8_t> oldBytes = ReadAll(ToFsPath(s.picture));

  EXPECT_EQ(s.Fit(), std::vector<int>{2});

  const QString fitted = s.dir.filePath(QStringLiteral("logo-130x64.bmp"));
  EXPECT_EQ(FromFsPath(s.doc.Project().PicFile[2]), fitted);
  const MonoImage expected = Converted(s.source, 0, FitTo({130, 64}));
  EXPECT_EQ(expected.Width, 107);
  EXPECT_EQ(expected.Height, 64);
  const MonoImage made = FileOf(s.doc, 2);
  EXPECT_EQ(made.Width, expected.Width);
  EXPECT_EQ(made.Height, expected.Height);
  EXPECT_EQ(made.Rows, expected.Rows);
  EXPECT_TRUE(PictureFitsLcd(s.doc.Project(), 2));
  EXPECT_TRUE(s.doc.Project().Settings[2] == before.Project.Settings[2]);  // the motion stays
  EXPECT_EQ(s.doc.Origin(2)->Convert.Box, QSize(130, 64));
  EXPECT_EQ(s.doc.Origin(2)->Digest, PixelsDigest(made));
  EXPECT_TRUE(s.doc.UnfitSlots().empty());
  ASSERT_EQ(s.doc.UndoStack().count(), 2);
  EXPECT_EQ(s.doc.UndoStack().undoText(), QStringLiteral("按 LCD 重新转换图片"));

  const ProjectState after = s.doc.State();
  s.doc.UndoStack().undo();
  EXPECT_TRUE(s.doc.State() == before);
  EXPECT_EQ(ReadAll(ToFsPath(s.picture)), oldBytes);  // the old picture was never written over
  s.doc.UndoStack().redo();
  EXPECT_TRUE(s.doc.State() == after);
}

// A picture kept at its own size is fitted to the LCD too; a frame of an animation is taken again from the
// same frame.
TEST(PictureRefit, madeAgain_fromTheSameFrame_ownSizeFittedToo) {
  Session s;
  const QString gif = s.dir.filePath(QStringLiteral("anim.gif"));
  WriteAll(ToFsPath(gif), fixtures::WriteGif(180, 110, 180, 110, {10, 20, 30}));
  s.Import(4, gif, s.dir.filePath(QStringLiteral("anim-02.bmp")), FitTo({200, 120}), 1);
  ConvertSettings own;
  s.Import(5, s.source, s.dir.filePath(QStringLiteral("own.bmp")), own);
  s.doc.SetSetting(Edit::Model, kKt55);

  EXPECT_EQ(s.Fit(), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(FromFsPath(s.doc.Project().PicFile[4]), s.dir.filePath(QStringLiteral("anim-02-130x64.bmp")));
  EXPECT_EQ(FileOf(s.doc, 4).Rows, Converted(gif, 1, FitTo({130, 64})).Rows);
  EXPECT_EQ(FileOf(s.doc, 5).Rows, Converted(s.source, 0, FitTo({130, 64})).Rows);
}

// A video's frame comes again from the same pick of the same video, decoded once for all its slots.
TEST(PictureRefit, videoFrame_madeAgainFromTheSamePick) {
  if (!VideoSupported()) GTEST_SKIP() << "built without FFmpeg";
  Session s;
  const QString video = s.dir.filePath(QStringLiteral("clip.avi"));
  const QString failed = testing_support::MakeVideo(video, {40, 90, 140, 190, 240, 60}, 240, 120, 10,
                                                    testing_support::VideoFormats()[4].Encoder, true);
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  VideoRequest request;
  request.Frames = 3;
  QString error;
  const std::optional<DecodedPicture> frames = DecodeVideoFrames(video, request, nullptr, error);
  ASSERT_TRUE(frames) << error.toStdString();
  for (int frame : {1, 2}) {
    const QString bmp = s.dir.filePath(QStringLiteral("clip-0%1.bmp").arg(frame + 1));
    ASSERT_TRUE(SavePicture(*ConvertFrame(*frames, static_cast<std::size_t>(frame), s.settings, error), bmp).Ok());
    PictureLoad load(bmp);
    load.Origin.emplace();
    load.Origin->Kind = OriginKind::Video;
    load.Origin->Source = video;
    load.Origin->Frame = frame;
    load.Origin->Convert = s.settings;
    load.Origin->Video = request;
    ASSERT_EQ(s.doc.LoadPictures(5 + frame, {load}).Loaded, 1);
  }
  s.doc.SetSetting(Edit::Model, kKt55);

  EXPECT_EQ(s.Fit(), (std::vector<int>{2, 6, 7}));
  for (int frame : {1, 2}) {
    const MonoImage expected = *ConvertFrame(*frames, static_cast<std::size_t>(frame), FitTo({130, 64}), error);
    EXPECT_EQ(FileOf(s.doc, 5 + frame).Rows, expected.Rows) << "frame " << frame;
    EXPECT_EQ(s.doc.Origin(5 + frame)->Video, request);
  }
}

TEST(PictureRefit, textSizedToTheLcd_drawnAgainAtTheNewLcd) {
  Session s;
  TextPictureSettings text;
  text.Text = QStringLiteral("开机 Boot");
  text.Family = QStringLiteral("WenQuanYi Zen Hei");
  text.PixelSize = 16;
  text.Lcd = QSize(200, 120);
  QString error;
  PictureOrigin origin;
  origin.Kind = OriginKind::Text;
  origin.Text = text;
  ASSERT_TRUE(
      s.doc.AddPicture(s.dir.filePath(QStringLiteral("text.bmp")), RenderTextPicture(text, error)->Picture, origin)
          .Ok());
  const int slot = s.doc.Project().CurrentPic - 1;
  s.doc.SetSetting(Edit::Model, kKt55);

  s.Fit();
  text.Lcd = QSize(130, 64);
  const MonoImage made = FileOf(s.doc, slot);
  EXPECT_EQ(made.Rows, RenderTextPicture(text, error)->Picture.Rows);
  EXPECT_EQ(s.doc.Origin(slot)->Text, text);
}

struct PlanCase {
  const char* name;
  std::function<void(Session&)> arrange;  // on slot 2, or a picture loaded into slot 3
  int slot;
  RefitProblem problem;
};
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class RefitPlanTest : public testing::TestWithParam<PlanCase> {};

// Only a picture made here and unchanged since is made again; every other one keeps its file and says why.
TEST_P(RefitPlanTest, unfitSlot_problemNamed_andOnlyAnUnchangedOneMadeAgain) {
  const PlanCase& c = GetParam();
  Session s;
  c.arrange(s);
  s.doc.SetSetting(Edit::LcdWidth, 120);
  const std::vector<RefitSlot> plan = s.doc.UnfitSlots();
  const auto it = std::find_if(plan.begin(), plan.end(), [&](const RefitSlot& r) { return r.Slot == c.slot; });
  ASSERT_NE(it, plan.end());
  EXPECT_EQ(it->Problem, c.problem);
  const std::filesystem::path file = s.doc.Project().PicFile[c.slot];
  const std::vector<int> taken = s.Fit();
  EXPECT_EQ(std::count(taken.begin(), taken.end(), c.slot), c.problem == RefitProblem::None ? 1 : 0);
  if (c.problem != RefitProblem::None) {
    EXPECT_EQ(s.doc.Project().PicFile[c.slot], file);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefitPlanTest,
    testing::Values(PlanCase{"madeHere", [](Session&) {}, 2, RefitProblem::None},
                    PlanCase{"loadedBitmap",
                             [](Session& s) {
                               const QString bmp = s.dir.filePath(QStringLiteral("scan.bmp"));
                               WriteAll(ToFsPath(bmp),
                                        fixtures::MonoBmp(200, 100, [](int x, int) { return x % 3 == 0; }));
                               s.doc.LoadPictures(3, {PictureLoad(bmp)});
                             },
                             3, RefitProblem::NotMadeHere},
                    PlanCase{"sourceGone", [](Session& s) { QFile::remove(s.source); }, 2, RefitProblem::SourceMissing},
                    PlanCase{"editedHere",
                             [](Session& s) {
                               s.doc.Project().CurrentPic = 2;
                               s.doc.Invert();
                             },
                             2, RefitProblem::ChangedSince},
                    PlanCase{"changedOnDisk",
                             [](Session& s) {
                               ConvertSettings inverted = s.settings;
                               inverted.Invert = true;
                               ASSERT_TRUE(SavePicture(Converted(s.source, 0, inverted), s.picture).Ok());
                             },
                             2, RefitProblem::ChangedSince},
                    PlanCase{"textSizedToItsInk",
                             [](Session& s) {
                               const QString bmp = s.dir.filePath(QStringLiteral("words.bmp"));
                               WriteAll(ToFsPath(bmp),
                                        fixtures::MonoBmp(200, 20, [](int x, int) { return x % 2 == 0; }));
                               PictureLoad load(bmp);
                               load.Origin.emplace();
                               load.Origin->Kind = OriginKind::Text;
                               load.Origin->Text.Text = QStringLiteral("words");
                               s.doc.LoadPictures(3, {load});
                             },
                             3, RefitProblem::SizedToText}),
    testing::PrintToStringParamName());

// A source that no longer decodes is found out when it is made again: the slot keeps its picture.
TEST(PictureRefit, sourceNoLongerDecodes_slotLeft_withTheReason) {
  Session s;
  WriteAll(ToFsPath(s.source), testing_support::Text("not a picture"));
  s.doc.SetSetting(Edit::Model, kKt55);
  RefitWork work;
  SaveResult written;
  QString failed;
  EXPECT_TRUE(s.doc.FitPictures(work, written, failed).empty());
  ASSERT_EQ(work.Left.size(), 1u);
  EXPECT_EQ(work.Left[0].Problem, RefitProblem::Failed);
  EXPECT_FALSE(work.Why.isEmpty());
  EXPECT_EQ(FromFsPath(s.doc.Project().PicFile[2]), s.picture);
}

// A picture that cannot be written stops the work there: the slots before it are taken, as one step, and
// it and those after keep their pictures.
TEST(PictureRefit, fileNotWritten_stopsThere_keepsThoseBefore_oneStep) {
  using testing_support::FailingIo;
  if (!FailingIo::Loaded()) GTEST_SKIP() << "needs failing_io_shim preloaded";
  Session s;
  QDir(s.dir.path()).mkdir(QStringLiteral("full"));
  const QString full = s.dir.filePath(QStringLiteral("full/logo.bmp"));
  s.Import(5, s.source, full, s.settings);
  s.Import(6, s.source, s.dir.filePath(QStringLiteral("last.bmp")), s.settings);
  s.doc.SetSetting(Edit::Model, kKt55);
  const ProjectState before = s.doc.State();
  RefitWork work;
  SaveResult written;
  QString failed;
  FailingIo::FailUnder(ToFsPath(s.dir.filePath(QStringLiteral("full"))).string(), testing_support::kFailWrite, ENOSPC);
  const std::vector<int> taken = s.doc.FitPictures(work, written, failed);
  FailingIo::Disarm();
  EXPECT_EQ(taken, std::vector<int>{2});
  EXPECT_FALSE(written.Ok());
  EXPECT_EQ(failed, s.dir.filePath(QStringLiteral("full/logo-130x64.bmp")));
  EXPECT_FALSE(QFileInfo::exists(failed));
  EXPECT_EQ(FromFsPath(s.doc.Project().PicFile[5]), full);
  EXPECT_EQ(FromFsPath(s.doc.Project().PicFile[6]), s.dir.filePath(QStringLiteral("last.bmp")));
  s.doc.UndoStack().undo();
  EXPECT_TRUE(s.doc.State() == before);
}

TEST(PictureRefit, slotCommands_carryTheOrigin_withThePicture) {
  Session s;
  const PictureOrigin origin = *s.doc.Origin(2);
  s.doc.SwapSlots(2, 7);
  EXPECT_FALSE(s.doc.Origin(2));
  EXPECT_EQ(s.doc.Origin(7), origin);
  s.doc.ClearSlot(7);
  EXPECT_FALSE(s.doc.Origin(7));
  s.doc.UndoStack().undo();
  EXPECT_EQ(s.doc.Origin(7), origin);
  s.doc.SetSlotPicture(7, ToFsPath(s.picture), 200, 120);  // the same file loaded again: not made here now
  EXPECT_FALSE(s.doc.Origin(7));
}

// ---- In the project file --------------------------------------------------------------------------------

TEST(PictureRefit, projectFile_keepsEveryKindOfOrigin_sourcesRelative_aniBytesUnchanged) {
  Session s;
  PictureOrigin video;
  video.Kind = OriginKind::Video;
  video.Source = s.dir.filePath(QStringLiteral("clips/intro.mp4"));
  video.Frame = 3;
  video.Convert = FitTo({96, 64});
  video.Convert.Threshold = 77;
  video.Convert.Method = Dither::Atkinson;
  video.Convert.Mix = ToneMix::Perceptual;
  video.Convert.Gamma = 1.7f;
  video.Convert.SharpenAmount = 0.3f;
  video.Convert.LevelsBlack = 12;
  video.Video.FromS = 1.25;
  video.Video.ToS = 4.5;
  video.Video.Frames = 8;
  video.Video.Pick = FramePick::Scenes;
  PictureOrigin text;
  text.Kind = OriginKind::Text;
  text.Text.Text = QStringLiteral("第一行\n second");
  text.Text.Family = QStringLiteral("WenQuanYi Zen Hei Sharp");
  text.Text.Bold = true;
  text.Text.Align = TextAlign::Right;
  text.Text.Lcd = QSize(159, 96);
  PictureOrigin outside = *s.doc.Origin(2);
  outside.Source = QDir::cleanPath(QDir::rootPath() + QStringLiteral("elsewhere/logo.png"));
  ProjectState state = s.doc.State();
  for (int k : {4, 5, 6}) state.Project.SetSlotPicture(k, ToFsPath(s.picture), 200, 120);
  state.Origins[4] = video;
  state.Origins[5] = text;
  state.Origins[6] = outside;
  state.ModelRow = 0;

  const QString project = s.dir.filePath(QStringLiteral("boot.json"));
  ASSERT_TRUE(SaveProjectFile(project, state, {}).Ok());
  QFile file(project);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonArray written = QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("slots")].toArray();
  EXPECT_EQ(written[0].toObject()[QStringLiteral("source")].toObject()[QStringLiteral("path")],
            QStringLiteral("logo.png"));
  EXPECT_EQ(written[1].toObject()[QStringLiteral("source")].toObject()[QStringLiteral("path")],
            QStringLiteral("clips/intro.mp4"));
  EXPECT_EQ(written[3].toObject()[QStringLiteral("source")].toObject()[QStringLiteral("path")], outside.Source);

  DescriptionError error;
  const std::optional<LoadedProject> loaded = OpenProjectFile(project, error);
  ASSERT_TRUE(loaded) << error.Text().toStdString();
  for (int k = 0; k < kSlotCount; ++k) EXPECT_EQ(loaded->State.Origins[k], state.Origins[k]) << "slot " << k + 1;

  // The animation is built from the pictures alone.
  EditingDocument with, without;
  with.Take(state);
  ProjectState bare = state;
  bare.Origins = {};
  without.Take(bare);
  QDir(s.dir.path()).mkdir(QStringLiteral("with"));
  QDir(s.dir.path()).mkdir(QStringLiteral("without"));
  const QString withFile = s.dir.filePath(QStringLiteral("with/boot.ani"));
  const QString withoutFile = s.dir.filePath(QStringLiteral("without/boot.ani"));
  ASSERT_TRUE(with.SaveAnimation(withFile).Ok());
  ASSERT_TRUE(without.SaveAnimation(withoutFile).Ok());
  EXPECT_EQ(ReadAll(ToFsPath(withFile)), ReadAll(ToFsPath(withoutFile)));
}

// A source object that cannot be read only loses the way to make the picture again: the project opens
// with the slot, its picture and its motion.
TEST(PictureRefit, projectFile_unreadableSource_slotOpensWithoutIt) {
  QTemporaryDir dir;
  WriteAll(ToFsPath(dir.filePath(QStringLiteral("a.bmp"))), fixtures::MonoBmp(8, 4, [](int, int) { return true; }));
  for (const char* source :
       {R"("source": 5)", R"("source": {"kind": "picture"})", R"("source": {"kind": "sound", "path": "a.wav"})",
        R"("source": {"kind": "picture", "path": "a.png", "convert": {"brightness": 900}})"}) {
    const std::string json =
        std::string(R"({"slots": [{"slot": 1, "picture": "a.bmp", "step": [2, 0], )") + source + "}]}";
    const QString project = dir.filePath(QStringLiteral("p.json"));
    WriteAll(ToFsPath(project), testing_support::Text(json));
    DescriptionError error;
    const std::optional<LoadedProject> loaded = OpenProjectFile(project, error);
    ASSERT_TRUE(loaded) << source << ": " << error.Text().toStdString();
    EXPECT_TRUE(loaded->State.Project.IsSlotUsed(0)) << source;
    EXPECT_EQ(loaded->State.Project.Settings[0].MoveX, 2) << source;
    EXPECT_FALSE(loaded->State.Origins[0]) << source;
  }
}

TEST(PictureRefit, refitPicturePath_namedAfterTheOldPictureAndTheLcd_free) {
  QTemporaryDir dir;
  const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
  EXPECT_EQ(RefitPicturePath(at("logo.bmp"), 130, 64), at("logo-130x64.bmp"));
  EXPECT_EQ(RefitPicturePath(at("logo-200x120.bmp"), 130, 64), at("logo-130x64.bmp"));
  EXPECT_EQ(RefitPicturePath(at("logo-130x64-3.bmp"), 96, 64), at("logo-96x64.bmp"));
  WriteAll(ToFsPath(at("logo-130x64.bmp")), {1});
  EXPECT_EQ(RefitPicturePath(at("logo.bmp"), 130, 64), at("logo-130x64-2.bmp"));
  // Never the picture it replaces.
  EXPECT_EQ(RefitPicturePath(at("logo-130x64.bmp"), 130, 64), at("logo-130x64-2.bmp"));
}

}  // namespace
}  // namespace mirelo
