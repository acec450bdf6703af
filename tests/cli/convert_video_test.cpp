// convert VIDEO -o DIR --frames N: the frames and the description written as one set that build takes,
// their holds, the LCD they fit, wrong command lines and damaged videos.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>

#include "bmp/bmp_writer.h"
#include "bmp/mono_bitmap.h"
#include "cli_test_support.h"
#include "document/description.h"
#include "document/video_frames.h"
#include "support/videos.h"

namespace mirelo::cli::testing {
namespace {

using mirelo::testing_support::MakeVideo;
using mirelo::testing_support::MakeVideoFromFrames;
using mirelo::testing_support::VideoFormats;

// Generates short clips in the test's own folder, runs the convert command on them and checks what
// comes out: exit code, messages, the description and the bitmaps it names. The fixture makes one
// clip of four flat grey levels, so the expected picture of a frame is simply all dark or all
// light and can be compared byte for byte. Tests that need motion, shading or damage make their
// own file beside it. Results are read back through the description, whose slots give the picture
// names and the holds in hundredths of a second.
class ConvertVideoTest : public CliTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the derived parameterised cases
    // are skipped too in a build without FFmpeg.
    if (!VideoSupported()) GTEST_SKIP() << "built without FFmpeg";
    // Four half-second scenes: black, dark grey, light grey, white.
    std::vector<int> levels;
    // Five frames of each level at 10 frames a second make 0.5 s a scene, 20 frames and 2 s in
    // all; the expected holds below are worked out from these numbers.
    for (int level : {0, 60, 190, 255}) levels.insert(levels.end(), 5, level);
    video_ = Path(QStringLiteral("clip.mp4"));
    // MakeVideo answers with a reason, empty on success. The assertion ends SetUp here, so no test
    // runs on a clip that was not made.
    const QString failed = MakeVideo(video_, levels, 32, 24, 10, VideoFormats().front().Encoder);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  }
  // Uses EXPECT throughout because the ASSERT macros return without a value and do not compile in
  // a function that returns one. After a failed parse the caller gets a default Description, and
  // its own ASSERT on the slot count stops it before it indexes.
  Description ReadDescription(const QString& dir) {
    QFile file(QDir(dir).filePath(QStringLiteral("description.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    DescriptionError error;
    const std::optional<Description> d = ParseDescription(file.readAll(), error);
    EXPECT_TRUE(d) << error.Text().toStdString();
    return d.value_or(Description{});
  }
  QString video_;
};

// All dark or all light, of a width that leaves no row padding.
MonoImage Flat(int width, int height, bool dark) {
  MonoImage m;
  m.Width = width;
  m.Height = height;
  m.Stride = MonoStride(width);
  // A set bit is light, a clear one dark. The fill covers whole bytes, so a width such as 13 would
  // also set the padding bits of a light picture; the callers keep to 32, 64 and 128.
  m.Rows.assign(static_cast<std::size_t>(m.Stride) * height, dark ? 0x00 : 0xFF);
  return m;
}

TEST_F(ConvertVideoTest, convert_fourFrames_writesBitmapsAndADescriptionThatBuildTakes) {
  const QString dir = Path(QStringLiteral("frames"));
  // The slash after the folder's name is deliberate: the same folder without it is read back
  // below, and the pictures are still named after the clip.
  const CliResult r = RunCli({QStringLiteral("convert"), video_, QStringLiteral("-o"), dir + u'/',
                              QStringLiteral("--frames"), QStringLiteral("4")});
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_NE(r.Out.find("4 frames of"), std::string::npos) << r.Out;

  const Description d = ReadDescription(dir);
  EXPECT_EQ(d.ModelRow, 0);
  EXPECT_FALSE(d.Lcd);
  // Must stop the test on a mismatch, as the loop indexes four slots.
  ASSERT_EQ(d.Slots.size(), 4u);
  // 32 x 24 fitted inside the K10's 159 x 96; one threshold for all four, between the dark and the light pair.
  const bool dark[] = {true, true, false, false};
  // Slots count from 0 in the parsed description while picture names count from 01. The size
  // follows from the smaller scale: 159 / 32 is just under 5 but 96 / 24 is 4, so 32 x 24 becomes
  // 128 x 96. The hold is 2 s / 4 = 0.5 s, that is 50.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.Slots[i].Slot, static_cast<int>(i));
    EXPECT_EQ(d.Slots[i].Picture, QStringLiteral("clip-0%1.bmp").arg(i + 1));
    EXPECT_EQ(d.Slots[i].Settings.Delay(), 50);
    EXPECT_EQ(ReadBytes(QDir(dir).filePath(d.Slots[i].Picture)), StandardBmpBytes(Flat(128, 96, dark[i])))
        << d.Slots[i].Picture.toStdString();
  }
  // The description goes to build untouched, which proves that the picture names in it resolve
  // from its own folder.
  const CliResult built = RunCli({QStringLiteral("build"), QDir(dir).filePath(QStringLiteral("description.json")),
                                  QStringLiteral("-o"), Path(QStringLiteral("boot.ani"))});
  EXPECT_EQ(built.Code, 0) << built.Err;
}

// Gives the start in plain seconds and the end as minutes and seconds, so both ways of writing a
// time are covered. The range 0.2 to 1.4 s lasts 1.2 s, and the two holds must add up to it: 80 +
// 40 = 120.
TEST_F(ConvertVideoTest, convert_rangeScenesAndAnLcdSize_followThem) {
  const QString dir = Path(QStringLiteral("scenes"));
  const CliResult r = RunCli({QStringLiteral("convert"), video_, QStringLiteral("-o"), dir, QStringLiteral("--frames"),
                              QStringLiteral("2"), QStringLiteral("--from"), QStringLiteral("0.2"),
                              QStringLiteral("--to"), QStringLiteral("0:01.4"), QStringLiteral("--pick"),
                              QStringLiteral("scenes"), QStringLiteral("--lcd"), QStringLiteral("64x48")});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const Description d = ReadDescription(dir);
  // The optional is dereferenced on the next line, so an absent LCD has to end the test here.
  ASSERT_TRUE(d.Lcd);
  EXPECT_EQ(*d.Lcd, (LcdSize{64, 48}));
  ASSERT_EQ(d.Slots.size(), 2u);
  // The range starts in the black scene; the largest change inside it is to light grey at 1.0 s.
  EXPECT_EQ(d.Slots[0].Settings.Delay(), 80);
  // From the change at 1.0 s to the end of the range at 1.4 s, not to the end of the clip. The
  // step to white at 1.5 s lies outside the range and cannot be picked.
  EXPECT_EQ(d.Slots[1].Settings.Delay(), 40);
  // 64 x 48 is exactly twice the clip's 32 x 24, so the picture fills the LCD and no margin enters
  // the comparison.
  EXPECT_EQ(ReadBytes(QDir(dir).filePath(d.Slots[0].Picture)), StandardBmpBytes(Flat(64, 48, true)));
  EXPECT_EQ(ReadBytes(QDir(dir).filePath(d.Slots[1].Picture)), StandardBmpBytes(Flat(64, 48, false)));
}

// The same file takes two paths, chosen by whether --frames is given. Without it the first frame
// is written as one bitmap at its own 32 x 24; with it the 0.4 s are shared out as two holds of
// 20.
TEST_F(ConvertVideoTest, convert_animatedWebp_isAPictureWithoutFramesAndAVideoWithThem) {
  const QString webp = Path(QStringLiteral("anim.webp"));
  const QString failed = MakeVideo(webp, {0, 0, 255, 255}, 32, 24, 10, VideoFormats().back().Encoder);
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  const CliResult picture =
      RunCli({QStringLiteral("convert"), webp, QStringLiteral("-o"), Path(QStringLiteral("first.bmp"))});
  ASSERT_EQ(picture.Code, 0) << picture.Err;
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("first.bmp"))), StandardBmpBytes(Flat(32, 24, true)));

  const QString dir = Path(QStringLiteral("webp"));
  const CliResult video =
      RunCli({QStringLiteral("convert"), webp, QStringLiteral("-o"), dir, QStringLiteral("--frames"),
              QStringLiteral("2"), QStringLiteral("--fit"), QStringLiteral("32x24")});
  ASSERT_EQ(video.Code, 0) << video.Err;
  const Description d = ReadDescription(dir);
  ASSERT_EQ(d.Slots.size(), 2u);
  EXPECT_EQ(d.Slots[0].Settings.Delay(), 20);
  EXPECT_EQ(d.Slots[1].Settings.Delay(), 20);
  // The second frame is the telling one: it is light, whereas reading only the first picture of
  // the file would give dark twice.
  EXPECT_EQ(ReadBytes(QDir(dir).filePath(d.Slots[1].Picture)), StandardBmpBytes(Flat(32, 24, false)));
}

// A shaded video whose right half stands still while its left half changes: by default the frames share
// the blue-noise map, so the still half is the same on every frame and keeps its shading; error diffusion
// lets it swim.
TEST_F(ConvertVideoTest, convert_shadedVideo_keepsWhatStandsStillUnlessErrorDiffusionIsAsked) {
  constexpr int kW = 64, kH = 48, kFrames = 4;
  QByteArray raw;
  for (int f = 0; f < kFrames; ++f) {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // Has no term in f, so this half is equal on every frame. It runs from 40 at its left edge
        // to 201 in the bottom right corner: 31 * 170 / 32 = 164, then 164 * 55 / 56 = 161, plus
        // 40.
        const int still = 40 + (x - kW / 2) * 170 / (kW / 2) * (y + 8) / (kH + 8);
        // The left half climbs by 50 a frame, from 50 to 69 on the first to 200 to 219 on the
        // last, so each value still fits a byte.
        raw.append(static_cast<char>(x < kW / 2 ? 50 + 50 * f + (x + y) % 20 : still));
      }
    }
  }
  const QString webp = Path(QStringLiteral("shaded.webp"));
  const QString failed = MakeVideoFromFrames(webp, raw, kW, kH, 10, VideoFormats().back().Encoder);
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

  // The still half's bits of each written frame, a row after another.
  const auto stillHalves = [&](const QStringList& options) {
    // The options are part of the folder's name, so the three runs do not overwrite each other's
    // pictures.
    const QString dir = Path(QStringLiteral("out-%1").arg(options.join(QString())));
    const CliResult r =
        RunCli(QStringList{QStringLiteral("convert"), webp, QStringLiteral("-o"), dir, QStringLiteral("--frames"),
                           QString::number(kFrames), QStringLiteral("--fit"), QStringLiteral("%1x%2").arg(kW).arg(kH)}
               << options);
    EXPECT_EQ(r.Code, 0) << r.Err;
    std::vector<std::vector<bool>> halves;
    // The loop may range over a member of the returned temporary: binding to the data member keeps
    // the whole Description alive until the loop ends.
    for (const SlotDescription& slot : ReadDescription(dir).Slots) {
      const std::filesystem::path file = QDir(dir).filePath(slot.Picture).toStdString();
      const BitmapCheckResult check = CheckMonoBitmap(file);
      MonoImage m;
      EXPECT_EQ(ReadMonoPixels(file, check.Width, check.Height, m), PixelRead::Ok) << file;
      std::vector<bool> bits;
      for (int y = 0; y < m.Height; ++y) {
        // --fit repeats the source's size, so the halves meet at column 32 as in the source and
        // each frame yields 32 * 48 = 1536 bits.
        for (int x = m.Width / 2; x < m.Width; ++x) bits.push_back(m.IsDark(x, y));
      }
      halves.push_back(bits);
    }
    return halves;
  };
  const std::vector<std::vector<bool>> shared = stillHalves({});
  ASSERT_EQ(shared.size(), static_cast<std::size_t>(kFrames));
  // Guards the comparison that follows: a half that came out all light would be equal on every
  // frame without showing anything.
  EXPECT_NE(std::count(shared[0].begin(), shared[0].end(), true), 0) << "the shading is lost";
  for (int f = 1; f < kFrames; ++f) EXPECT_EQ(shared[f], shared[0]) << "frame " << f + 1;
  // A shaded picture is not cut at one level: the map is the blue-noise one, as the import dialog proposes.
  EXPECT_EQ(shared, stillHalves({QStringLiteral("--dither"), QStringLiteral("blue-noise")}));

  const std::vector<std::vector<bool>> diffused =
      stillHalves({QStringLiteral("--dither"), QStringLiteral("floyd-steinberg")});
  ASSERT_EQ(diffused.size(), static_cast<std::size_t>(kFrames));
  bool swims = false;
  // One frame that differs from the first is enough. Without this control the equality above could
  // hold merely because the clip is too easy.
  for (int f = 1; f < kFrames; ++f) swims = swims || diffused[f] != diffused[0];
  EXPECT_TRUE(swims) << "the control: error diffusion carries the changing half's error into the still one";
}

// Code 2 marks a command line that is wrong in itself, code 1 a failure that shows only once the
// video is looked at. Says is a part of the message, not the whole.
struct WrongCase {
  const char* Name;
  QStringList Options;
  int Code;
  const char* Says;
};

// Builds on the video fixture so that each line names a real, readable clip, and a refusal can
// only come from the options under test.
class WrongVideoLine : public ConvertVideoTest, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongVideoLine, convert_refusedWithItsReason_nothingWritten) {
  const WrongCase& c = GetParam();
  const QString dir = Path(QStringLiteral("out"));
  const CliResult r = RunCli(QStringList{QStringLiteral("convert"), video_, QStringLiteral("-o"), dir} + c.Options);
  EXPECT_EQ(r.Code, c.Code);
  EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
  // The folder itself must be absent, so a refusal has to come before the output folder is made.
  EXPECT_FALSE(QFileInfo::exists(dir));
}

// The counts 0 and 21 sit just outside the range 1 to 20. A start of 9 s is a valid time but lies
// past the 2 s clip, hence code 1 where the others have 2. The names become part of the test
// names, which googletest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrongVideoLine,
    ::testing::Values(
        WrongCase{"noFrameCount", {}, 2, "--frames N (1 to 20)"},
        WrongCase{"noFrames", {QStringLiteral("--frames"), QStringLiteral("0")}, 2, "--frames takes 1 to 20"},
        WrongCase{
            "moreFramesThanSlots", {QStringLiteral("--frames"), QStringLiteral("21")}, 2, "--frames takes 1 to 20"},
        WrongCase{"startNotATime",
                  {QStringLiteral("--frames"), QStringLiteral("2"), QStringLiteral("--from"), QStringLiteral("soon")},
                  2,
                  "--from takes a time"},
        WrongCase{"endBeforeStart",
                  {QStringLiteral("--frames"), QStringLiteral("2"), QStringLiteral("--from"), QStringLiteral("1"),
                   QStringLiteral("--to"), QStringLiteral("0.5")},
                  2,
                  "--to must come after --from"},
        WrongCase{"unknownPick",
                  {QStringLiteral("--frames"), QStringLiteral("2"), QStringLiteral("--pick"), QStringLiteral("best")},
                  2,
                  "--pick takes even or scenes"},
        WrongCase{"rangeAfterTheEnd",
                  {QStringLiteral("--frames"), QStringLiteral("2"), QStringLiteral("--from"), QStringLiteral("9")},
                  1,
                  "after the video's end"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ConvertVideoTest, convert_damagedVideo_refusedWithFfmpegsReason) {
  QFile in(video_);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  const QString cut = Path(QStringLiteral("cut.mp4"));
  QFile out(cut);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // Keeps the first third only. The MP4 index, the moov atom, is then missing, which is the reason
  // expected below; a muxer that put the index first would change that message.
  out.write(bytes.left(bytes.size() / 3));
  // Closing flushes the buffered bytes, so the command sees the whole cut file.
  out.close();
  const QString dir = Path(QStringLiteral("out"));
  const CliResult r = RunBinary(
      {QStringLiteral("convert"), cut, QStringLiteral("-o"), dir, QStringLiteral("--frames"), QStringLiteral("3")});
  EXPECT_EQ(r.Code, 1);
  // One line, the program's own, with FFmpeg's reason inside it; nothing else of FFmpeg's on the terminal.
  EXPECT_EQ(r.Err,
            "mirelo-ani convert: " + cut.toStdString() +
                ": not a video mirelo reads (MP4, MOV, WebM, Matroska or AVI): Invalid data found when processing "
                "input (moov atom not found)\n");
  EXPECT_FALSE(QFileInfo::exists(dir));
}

}  // namespace
}  // namespace mirelo::cli::testing
