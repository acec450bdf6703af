// render: the frames follow the preview player's decisions, and the GIF and PNG outputs carry them.

#include <gif_lib.h>

#include <QDir>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>

#include "cli_test_support.h"
#include "document/editing_document.h"
#include "document/description.h"
#include "document/paths.h"
#include "document/recorder.h"
#include "support/qt_files.h"
#if MIRELO_TEST_WEBP
#include "support/webp_frames.h"
#endif
#if MIRELO_TEST_APNG
#include "support/apng_frames.h"
#endif

namespace mirelo::cli::testing {
namespace {

// Where the frame's dark pixels are: the top-left one, and how many.
struct Seen {
  // Stays at -1 when no pixel is dark, so a blank frame can't be mistaken for one with a pixel at
  // (0, 0).
  int X = -1;
  int Y = -1;
  int Count = 0;
  friend bool operator==(const Seen&, const Seen&) = default;
};
// Lets a failed comparison show position and count, such as (3,0) x4, instead of raw bytes.
void PrintTo(const Seen& s, std::ostream* os) { *os << "(" << s.X << "," << s.Y << ") x" << s.Count; }

// A run with every frame kept, as the sink received them.
struct Recorded {
  // Holds the LCD's width and height, without which the pixels in Frames can't be split into rows.
  Playback Run;
  std::vector<LcdFrame> Frames;
};

// Scans row by row, so the pixel reported is the leftmost of the topmost dark row, not the
// leftmost of the frame. With a 2 x 2 picture at (7, 0) and a dot at (3, 3) it gives (7, 0) and a
// count of 5.
Seen Look(const Recorded& r, const LcdFrame& f) {
  const Playback& p = r.Run;
  Seen s;
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) {
      if (!f.Dark[static_cast<std::size_t>(y) * p.Width + x]) continue;
      // The count is tested before it grows, so only the first dark pixel sets the position.
      if (s.Count++ == 0) s.X = x, s.Y = y;
    }
  }
  return s;
}

MonoImage Solid(int width, int height) {
  MonoImage m;
  m.Width = width;
  m.Height = height;
  m.Stride = MonoStride(width);
  m.Rows.assign(static_cast<std::size_t>(m.Stride) * height, 0x00);  // every bit 0: dark
  return m;
}

class PlaybackTest : public CliTest {
 protected:
  // A used slot with a solid dark picture of the given size, moving as told.
  PictureSettings& Use(int slot, int width, int height) {
    // The slot gets its picture twice: as a file the project names, and as pixels in pictures_,
    // which is what Run hands to the player. Width and height must fit in 8 bits, as the project
    // stores them so.
    const QString file = WriteBmp(QStringLiteral("s%1.bmp").arg(slot), width, height);
    project_.SetSlotPicture(slot, ToFsPath(file), static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height));
    pictures_[slot] = Solid(width, height);
    return project_.Settings[slot];
  }
  // The merge argument replaces whatever options.MergeRepeats held. Without merging every step
  // gives its own frame, which the frame counts below rely on.
  Recorded Run(PlaybackOptions options, bool merge = false) {
    options.MergeRepeats = merge;
    Recorded r;
    r.Run = Play(
        project_, [&](int slot) -> std::optional<MonoImage> { return pictures_[slot]; }, options,
        [&](const LcdFrame& frame) {
          // Keeps a copy, so the frames can still be examined after the run is over.
          r.Frames.push_back(frame);
          return true;
        });
    return r;
  }

  AnimationProject project_;
  // Indexed from 0 like the project's slots, while messages and descriptions count from 1.
  std::array<MonoImage, kSlotCount> pictures_;
};

// Slots play in order, and what an earlier slot has drawn stays while a later one plays. The slide
// takes three frames, at x = -1, 3 and 7, and the dot one more, so a pass has 4 frames and two
// passes have 8.
TEST_F(PlaybackTest, play_twoPicturesTwoPasses_framesFollowTheMovesHoldsAndClears) {
  project_.LcdWidth = 20;
  project_.LcdHeight = 10;
  project_.Header.Times = 2;
  PictureSettings& slide = Use(1, 2, 2);  // from x = -1 (half off the LCD) to 7 in steps of 4
  slide.SetStartX(-1);
  slide.SetEndX(7);
  slide.MoveX = 4;
  slide.SetDelay(5);
  slide.MoveClear = 1;
  PictureSettings& dot = Use(4, 1, 1);  // still at (3, 3), drawn beside the slide, held 10 ms for delay 0
  dot.SetStartX(3);
  dot.SetStartY(3);
  dot.SetEndX(3);
  dot.SetEndY(3);
  dot.SetDelay(0);

  PlaybackOptions options;
  options.MaxPasses = 255;  // as many as the loop count says
  const Recorded p = Run(options);
  // At x = -1 only the right column of the slide is on the LCD: 2 pixels from (0, 0). At 3 and 7
  // all 4 show, with none left at the old place because MoveClear is set. The dot adds the fifth.
  const std::vector<Seen> pass = {{0, 0, 2}, {3, 0, 4}, {7, 0, 4}, {7, 0, 5}};
  // Each step on the way lasts 10 ms. The arrival lasts the slot's delay in units of 10 ms: 5
  // gives 50, and 0 still gives 10.
  const std::vector<int> durations = {10, 10, 50, 10};
  ASSERT_EQ(p.Frames.size(), 8u);
  for (std::size_t i = 0; i < p.Frames.size(); ++i) {
    EXPECT_EQ(Look(p, p.Frames[i]), pass[i % 4]) << "frame " << i;
    // The run ends at the last arrival: no hold, the last frame stays.
    EXPECT_EQ(p.Frames[i].DurationMs, i == 7 ? 0 : durations[i % 4]) << "frame " << i;
  }
  // Move holds the picture's own position, which Look can't always tell: in the first frame the
  // slide is at -1 but its first visible pixel is at 0.
  EXPECT_EQ(p.Frames[2].Move.X, 7);
  // The loop count of 2 ended the run, not the limit of 255 passes, so it neither loops nor counts
  // as capped.
  EXPECT_EQ(p.Run.Passes, 2);
  EXPECT_FALSE(p.Run.Loops);
  EXPECT_FALSE(p.Run.Capped);
}

// Going down from y = 0 to 3 in steps of 1, the single pixel is drawn four times and not erased.
// The top one stays at (0, 0) while the count goes 1, 2, 3, 4.
TEST_F(PlaybackTest, play_withoutMoveClear_leavesATrailOfEarlierFrames) {
  project_.LcdWidth = 10;
  project_.LcdHeight = 4;
  project_.Header.Times = 1;
  PictureSettings& s = Use(0, 1, 1);
  s.SetEndY(3);
  s.MoveY = 1;
  const Recorded p = Run({});
  ASSERT_EQ(p.Frames.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Look(p, p.Frames[i]), (Seen{0, 0, static_cast<int>(i) + 1}));
}

// Each pass has two standing pictures, so three passes give 6 frames. MaxPasses is what ends the
// run here; the animation itself would go on, which is why Loops is set.
TEST_F(PlaybackTest, play_endlessAnimation_stopsAfterTheAskedPassesAndLoopsOnTheLastHold) {
  project_.LcdWidth = 8;
  project_.LcdHeight = 8;
  Use(0, 2, 2).SetDelay(30);
  Use(1, 3, 3).SetDelay(kEndlessDelay);
  PlaybackOptions options;
  options.MaxPasses = 3;
  const Recorded p = Run(options);
  ASSERT_EQ(p.Frames.size(), 6u);
  EXPECT_EQ(p.Run.Passes, 3);
  EXPECT_TRUE(p.Run.Loops);
  // A delay of 30 units of 10 ms.
  EXPECT_EQ(p.Frames[0].DurationMs, 300);
  // Since the run loops, its last frame keeps its hold; in a run that ends by its loop count the
  // last duration is 0.
  EXPECT_EQ(p.Frames.back().DurationMs, 655350);  // the endless hold as the player plays it
  // Every pass begins on a blank LCD.
  EXPECT_EQ(Look(p, p.Frames[2]), (Seen{0, 0, 4}));
}

// The end at 10 is no multiple of the step of 4 away from 0. The move overshoots to 12, turns back
// to 8 and swings between the two, as arriving takes an exact hit.
TEST_F(PlaybackTest, play_moveThatNeverArrives_isCappedWithTheReason) {
  project_.LcdWidth = 30;
  project_.LcdHeight = 4;
  PictureSettings& s = Use(0, 1, 1);
  s.SetEndX(10);
  s.MoveX = 4;  // 0, 4, 8, 12, 8, 12 ...
  s.MoveClear = 1;
  PlaybackOptions options;
  options.MaxSteps = 9;
  const Recorded p = Run(options);
  ASSERT_EQ(p.Frames.size(), 9u);
  // The ninth frame shows x = 8, yet the reason below says (12, 0): the position has already moved
  // on to the next step when the limit stops the run. The project's slot 0 is slot 1 in the text.
  const std::vector<int> xs = {0, 4, 8, 12, 8, 12, 8, 12, 8};
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(Look(p, p.Frames[i]).X, xs[i]) << "frame " << i;
  EXPECT_TRUE(p.Run.Capped);
  EXPECT_EQ(
      p.Run.CapReason.toStdString(),
      "stopped after 9 frames (--max-frames): slot 1 is at (12, 0) and has not reached its end (10, 0) with steps "
      "(4, 0)");
}

// With step y 0 the picture stays at y = 0 while its end is at 2, so all 50 steps look the same.
TEST_F(PlaybackTest, play_stepZeroTowardsAnotherEnd_saysItNeverArrives) {
  project_.LcdWidth = 30;
  project_.LcdHeight = 4;
  Use(0, 1, 1).SetEndY(2);
  PlaybackOptions options;
  options.MaxSteps = 50;
  const Recorded p = Run(options, true);
  // Repeats merge: one frame of 50 steps.
  ASSERT_EQ(p.Frames.size(), 1u);
  // The merged frame carries the sum of its steps: 50 times 10 ms.
  EXPECT_EQ(p.Frames[0].DurationMs, 500);
  EXPECT_NE(p.Run.CapReason.indexOf(QStringLiteral("with step y 0 it never will")), -1)
      << p.Run.CapReason.toStdString();
}

// Gives the render tests one description with known numbers; they rely on its 14 steps a pass and
// on the delays below.
class RenderTest : public CliTest {
 protected:
  // Three pictures that slide, drop and stand, on a K10 (159 x 96), two passes.
  QString Describe() {
    WriteBmp(QStringLiteral("a.bmp"), 20, 10);
    WriteBmp(QStringLiteral("b.bmp"), 9, 9);
    WriteBmp(QStringLiteral("c.bmp"), 30, 5);
    // Writes every field out, so the expected frames don't hang on the description's defaults.
    const auto slot = [](int n, const char* picture, QJsonArray start, QJsonArray end, QJsonArray step, int delay) {
      return QJsonObject{{QStringLiteral("slot"), n},        {QStringLiteral("picture"), QString::fromUtf8(picture)},
                         {QStringLiteral("start"), start},   {QStringLiteral("end"), end},
                         {QStringLiteral("step"), step},     {QStringLiteral("delay"), delay},
                         {QStringLiteral("moveClear"), true}};
    };
    // Both moves arrive exactly: 60 pixels in steps of 10 are 7 positions, 60 in steps of 12 are
    // 6. A distance that isn't a multiple of its step would run into the cap instead. Slots 1 and
    // 2 start just outside the LCD, at -20 with a width of 20 and at -9 with a height of 9.
    return WriteDescription(
        {{QStringLiteral("model"), QStringLiteral("K10")},
         {QStringLiteral("times"), 2},
         {QStringLiteral("slots"),
          QJsonArray{slot(1, "a.bmp", {-20, 0}, {40, 0}, {10, 0}, 25), slot(2, "b.bmp", {70, -9}, {70, 51}, {0, 12}, 0),
                     slot(5, "c.bmp", {100, 80}, {100, 80}, {0, 0}, 100)}}});
  }
};

TEST_F(RenderTest, render_gif_carriesEveryFrameWithItsDelayAndPixels) {
  const QString description = Describe();
  const QString gif = Path(QStringLiteral("out.gif"));
  const CliResult r = RunCli({QStringLiteral("render"), description, QStringLiteral("-o"), gif,
                              QStringLiteral("--scale"), QStringLiteral("2")});
  ASSERT_EQ(r.Code, 0) << r.Err;
  // 7 + 6 + 1 steps a pass, two passes.
  EXPECT_EQ(r.Out, gif.toStdString() + ": 28 frames from 28 steps, 1.74 s, 2 passes\n");

  // The delays as stored (viewers, Qt's among them, show delays under 2 hundredths slower).
  int error = 0;
  // giflib takes a plain char path, hence the local 8-bit form of the name.
  GifFileType* file = DGifOpenFileName(gif.toLocal8Bit().constData(), &error);
  ASSERT_NE(file, nullptr);
  // Reads all images and their extensions into memory; without it the loop below would have
  // nothing to go through.
  ASSERT_EQ(DGifSlurp(file), GIF_OK);
  std::vector<int> delays;
  for (int i = 0; i < file->ImageCount; ++i) {
    GraphicsControlBlock gcb;
    // Fails for an image without a graphics control block, so this also checks that every frame
    // has a delay of its own.
    ASSERT_EQ(DGifSavedExtensionToGCB(file, i, &gcb), GIF_OK);
    delays.push_back(gcb.DelayTime);
  }
  DGifCloseFile(file, &error);
  // In hundredths of a second: 25 is the arrival of slot 1 and 100 the hold of slot 5. The first
  // pass adds up to 137 and the second, without its last hold, to 37; together that is the 1.74 s
  // printed above.
  const std::vector<int> pass = {1, 1, 1, 1, 1, 1, 25, 1, 1, 1, 1, 1, 1, 100};
  std::vector<int> expected = pass;
  expected.insert(expected.end(), pass.begin(), pass.end());
  // The animation has ended at its last picture, so nothing is held there.
  expected.back() = 0;
  EXPECT_EQ(delays, expected);

  // The pixels as a viewer puts the frames together.
  QImageReader reader(gif);
  QImage frame;
  // A sequential reader, so the fourth frame is reached by reading all before it; the image is
  // left holding that one.
  for (int i = 0; i <= 3; ++i) ASSERT_TRUE(reader.read(&frame)) << i;
  // The K10's 159 x 96 at scale 2.
  ASSERT_EQ(frame.size(), QSize(318, 192));
  // The first picture at x = 10 in its fourth frame, each LCD pixel 2 x 2.
  EXPECT_EQ(qGray(frame.pixel(20, 0)), 0);
  // The picture is 20 x 10 on the LCD, so it covers columns 20 to 59 and rows 0 to 19 of the GIF.
  // The probes lie in two opposite corners and just outside the left, right and lower edges. The
  // left one was dark a frame earlier, with the picture at x = 0, so it also shows that the move
  // clears.
  EXPECT_EQ(qGray(frame.pixel(19, 0)), 255);
  EXPECT_EQ(qGray(frame.pixel(20 + 39, 19)), 0);
  EXPECT_EQ(qGray(frame.pixel(20 + 40, 0)), 255);
  EXPECT_EQ(qGray(frame.pixel(20, 20)), 255);
}

TEST_F(RenderTest, render_loopCount_gifLoopsForEverOnlyForAnEndlessAnimation) {
  WriteBmp(QStringLiteral("a.bmp"), 4, 4);
  // The application extension that tells a viewer to repeat a GIF; a file without it is played
  // once.
  const std::string netscape = "NETSCAPE2.0";
  // 255 is the endless loop count. With 3 the passes are frames in the file, so a looping GIF
  // would play too many.
  for (const int times : {255, 3}) {
    const QString gif = Path(QStringLiteral("%1.gif").arg(times));
    const QString description = WriteDescription(
        {{QStringLiteral("model"), 0},
         {QStringLiteral("times"), times},
         {QStringLiteral("slots"),
          QJsonArray{QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QStringLiteral("a.bmp")}}}}});
    ASSERT_EQ(RunCli({QStringLiteral("render"), description, QStringLiteral("-o"), gif}).Code, 0);
    const Bytes b = ReadBytes(gif);
    // The name lies in one piece in the file, so a search of the raw bytes finds it without
    // parsing.
    const bool loops = std::search(b.begin(), b.end(), netscape.begin(), netscape.end()) != b.end();
    EXPECT_EQ(loops, times == 255) << times;
  }
}

// Builds the .ani from the very description that is rendered, so equal bytes mean that nothing
// render uses is lost or changed on the way through the .ani file.
TEST_F(RenderTest, render_aniFileAndItsDescription_giveTheSameGif) {
  const QString description = Describe();
  const QString ani = Path(QStringLiteral("a.ani"));
  ASSERT_EQ(RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), ani}).Code, 0);
  ASSERT_EQ(RunCli({QStringLiteral("render"), description, QStringLiteral("-o"), Path(QStringLiteral("1.gif"))}).Code,
            0);
  ASSERT_EQ(RunCli({QStringLiteral("render"), ani, QStringLiteral("-o"), Path(QStringLiteral("2.gif"))}).Code, 0);
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("1.gif"))), ReadBytes(Path(QStringLiteral("2.gif"))));
}

// A slot set aside is no frame of any export: the GIF and the PNG frames of a description with one, and
// the window's own GIF export of it, are those of the description without it.
TEST_F(RenderTest, render_slotSetAside_givesTheExportsOfTheDescriptionWithoutIt) {
  WriteBmp(QStringLiteral("a.bmp"), 20, 10);
  WriteBmp(QStringLiteral("b.bmp"), 9, 9);
  // Each description gets a file name of its own because all three are needed side by side. The
  // lambda returns a path, so the check inside is an EXPECT; an ASSERT only works in a function
  // returning void.
  const auto describe = [this](bool withB, bool disabled, const char* name) {
    QJsonArray slotList{QJsonObject{{QStringLiteral("slot"), 1},
                                    {QStringLiteral("picture"), QStringLiteral("a.bmp")},
                                    {QStringLiteral("end"), QJsonArray{40, 0}},
                                    {QStringLiteral("step"), QJsonArray{10, 0}},
                                    {QStringLiteral("delay"), 25}}};
    if (withB) {
      QJsonObject b{{QStringLiteral("slot"), 2},
                    {QStringLiteral("picture"), QStringLiteral("b.bmp")},
                    {QStringLiteral("end"), QJsonArray{0, 50}},
                    {QStringLiteral("step"), QJsonArray{0, 5}}};
      // The key is left out rather than set to false, so the played description is one that
      // doesn't mention it.
      if (disabled) b[QStringLiteral("disabled")] = true;
      slotList.push_back(b);
    }
    const QString path = Path(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("model"), QStringLiteral("K10")},
                                         {QStringLiteral("times"), 2},
                                         {QStringLiteral("slots"), slotList}})
                   .toJson());
    return path;
  };
  const QString aside = describe(true, true, "aside.json");
  const QString without = describe(false, false, "without.json");
  // The counterpart: with slot 2 playing, the GIF must differ. Otherwise equal files would only
  // show that b.bmp makes no difference.
  const QString played = describe(true, false, "played.json");
  for (const auto& [description, out] :
       {std::pair{aside, QStringLiteral("aside")}, std::pair{without, QStringLiteral("without")},
        std::pair{played, QStringLiteral("played")}}) {
    ASSERT_EQ(
        RunCli({QStringLiteral("render"), description, QStringLiteral("-o"), Path(out + QStringLiteral(".gif"))}).Code,
        0);
    // The slash at the end asks for a folder of PNG frames instead of one file.
    ASSERT_EQ(
        RunCli({QStringLiteral("render"), description, QStringLiteral("-o"), Path(out + QStringLiteral("/"))}).Code, 0);
  }
  const Bytes gif = ReadBytes(Path(QStringLiteral("without.gif")));
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("aside.gif"))), gif);
  EXPECT_NE(ReadBytes(Path(QStringLiteral("played.gif"))), gif);
  // Lists every file, so frames.txt with the durations is compared below along with the pictures.
  const QStringList frames = QDir(Path(QStringLiteral("without"))).entryList(QDir::Files, QDir::Name);
  // Keeps the comparison from passing on two empty or nearly empty folders.
  ASSERT_GT(frames.size(), 2);
  EXPECT_EQ(QDir(Path(QStringLiteral("aside"))).entryList(QDir::Files, QDir::Name), frames);
  for (const QString& frame : frames) {
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("aside/") + frame)), ReadBytes(Path(QStringLiteral("without/") + frame)))
        << frame.toStdString();
  }

  // The window's export plays the document it holds through the same recorder.
  EditingDocument doc;
  DescriptionError error;
  ASSERT_TRUE(doc.OpenProject(aside, error)) << error.Text().toStdString();
  // Index 1 is slot 2. The document still holds the slot and marks it as set aside, so the export
  // has to skip it; it wasn't dropped on opening.
  ASSERT_TRUE(doc.Project().SetAside[1]);
  ASSERT_TRUE(doc.ExportGif(Path(QStringLiteral("window.gif")), 1, 1, nullptr).Saved.Ok());
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("window.gif"))), gif);
}

// --lcd overrides the size that comes with the K10, and --loops 1 cuts the two passes of the
// description to one.
TEST_F(RenderTest, render_toFolder_writesNumberedPngFramesAndTheirDurations) {
  const QString folder = Path(QStringLiteral("frames/"));
  const CliResult r =
      RunCli({QStringLiteral("render"), Describe(), QStringLiteral("-o"), folder, QStringLiteral("--lcd"),
              QStringLiteral("120x90"), QStringLiteral("--loops"), QStringLiteral("1")});
  ASSERT_EQ(r.Code, 0) << r.Err;
  // The pattern leaves out frames.txt, which lies in the same folder.
  const QStringList pngs = QDir(folder).entryList({QStringLiteral("frame-*.png")}, QDir::Files, QDir::Name);
  ASSERT_EQ(pngs.size(), 14);
  EXPECT_EQ(pngs.first(), QStringLiteral("frame-00001.png"));
  EXPECT_EQ(QImage(QDir(folder).filePath(pngs.first())).size(), QSize(120, 90));
  const Bytes index = ReadBytes(QDir(folder).filePath(QStringLiteral("frames.txt")));
  const std::string text(index.begin(), index.end());
  // Each line is a file name and a duration in milliseconds. One such line with its line break has
  // 19 characters, so 40 characters are two lines and the start of the third.
  EXPECT_EQ(text.substr(0, 40), "frame-00001.png 10\nframe-00002.png 10\nfr");
  // The seventh frame is the arrival of slot 1, whose delay of 25 makes 250 ms.
  EXPECT_NE(text.find("frame-00007.png 250\n"), std::string::npos);
  // One pass of two: the last frame keeps the hold that leads into the pass left out.
  EXPECT_NE(text.find("frame-00014.png 1000\n"), std::string::npos);
}

// NAME.png: the frames go into the folder NAME beside it; no file of that name is written.
TEST_F(RenderTest, render_toPngName_writesTheFramesIntoTheFolderOfItsStem) {
  // The ending is in capitals on purpose: it must be recognised in either case.
  const CliResult r = RunCli({QStringLiteral("render"), Describe(), QStringLiteral("-o"),
                              Path(QStringLiteral("walk.PNG")), QStringLiteral("--loops"), QStringLiteral("1")});
  ASSERT_EQ(r.Code, 0) << r.Err;
  // Searching backwards from position 0 can only match at the start, so the output has to begin
  // with the folder's name, without the ending.
  EXPECT_EQ(r.Out.rfind(Path(QStringLiteral("walk")).toStdString() + ": 14 frames", 0), 0u) << r.Out;
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("walk.PNG"))));
  EXPECT_EQ(QDir(Path(QStringLiteral("walk"))).entryList({QStringLiteral("frame-*.png")}, QDir::Files).size(), 14);
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("walk/frames.txt"))));
}

// An existing folder keeps its other files; the frames and the index replace their namesakes.
TEST_F(RenderTest, render_intoAnExistingFolder_replacesOnlyItsOwnFiles) {
  const QString folder = Path(QStringLiteral("frames"));
  QDir().mkpath(folder);
  WriteBytes(folder + QStringLiteral("/notes.txt"), Bytes{'n'});
  // An old index that must be replaced as a whole, not added to.
  WriteBytes(folder + QStringLiteral("/frames.txt"), Bytes{'o', 'l', 'd'});
  const CliResult r = RunCli({QStringLiteral("render"), Describe(), QStringLiteral("-o"), folder,
                              QStringLiteral("--loops"), QStringLiteral("1")});
  ASSERT_EQ(r.Code, 0) << r.Err;
  // Hidden entries are listed too, so a temporary file left behind would break the count of 14
  // frames, the index and the notes.
  const QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  EXPECT_EQ(all.size(), 14 + 2) << all.join(u' ').toStdString();
  EXPECT_EQ(ReadBytes(folder + QStringLiteral("/notes.txt")), Bytes{'n'});
  const Bytes index = ReadBytes(folder + QStringLiteral("/frames.txt"));
  EXPECT_EQ(std::string(index.begin(), index.begin() + 19), "frame-00001.png 10\n");
}

// Reaching the cap is a failure with exit code 1, but the frames played until then are still
// written and the GIF is a complete file.
TEST_F(RenderTest, render_endlessMoveOverTheCap_writesWhatPlayedAndFails) {
  WriteBmp(QStringLiteral("a.bmp"), 4, 4);
  // The same overshooting move as in the playback test: from 0 in steps of 4 towards 10, it swings
  // between 8 and 12.
  const QString description = WriteDescription(
      {{QStringLiteral("model"), 1},
       {QStringLiteral("slots"), QJsonArray{QJsonObject{{QStringLiteral("slot"), 3},
                                                        {QStringLiteral("picture"), QStringLiteral("a.bmp")},
                                                        {QStringLiteral("end"), QJsonArray{10, 0}},
                                                        {QStringLiteral("step"), QJsonArray{4, 0}},
                                                        {QStringLiteral("moveClear"), true}}}}});
  const QString gif = Path(QStringLiteral("x.gif"));
  const CliResult r = RunCli({QStringLiteral("render"), description, QStringLiteral("-o"), gif,
                              QStringLiteral("--max-frames"), QStringLiteral("40")});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("stopped after 40 frames (--max-frames): slot 3 is at"), std::string::npos) << r.Err;
  EXPECT_EQ(QImageReader(gif).imageCount(), 40);
}

TEST_F(RenderTest, render_unknownModelWithoutLcd_asksForTheLcdSize) {
  const QString ani = Path(QStringLiteral("a.ani"));
  ASSERT_EQ(RunCli({QStringLiteral("build"), Describe(), QStringLiteral("-o"), ani}).Code, 0);
  Bytes b = ReadBytes(ani);
  // Changes a built file so that render no longer knows its model, and with it the LCD size. The
  // rest stays as build wrote it.
  b[4] = 0x44;
  WriteBytes(ani, b);
  const CliResult r = RunCli({QStringLiteral("render"), ani, QStringLiteral("-o"), Path(QStringLiteral("x.gif"))});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("give the LCD size with --lcd WxH"), std::string::npos) << r.Err;
  // The same file renders once the size is given, so the missing size was the only thing in the
  // way.
  EXPECT_EQ(RunCli({QStringLiteral("render"), ani, QStringLiteral("-o"), Path(QStringLiteral("x.gif")),
                    QStringLiteral("--lcd"), QStringLiteral("159x96")})
                .Code,
            0);
}

#if MIRELO_TEST_WEBP

// A WebP render against the player's own frames: every frame's pixels and duration, the 10 ms steps kept.
struct WebpCase {
  const char* Name;
  int Times;      // the description's loop count
  QString Loops;  // --loops, or empty
  int Scale;
  int LoopCount;  // the WebP's: 0 for ever
};

void PrintTo(const WebpCase& c, std::ostream* os) { *os << c.Name; }

// Builds on RenderTest for its Describe and adds the case as the parameter.
class RenderWebpTest : public RenderTest, public ::testing::WithParamInterface<WebpCase> {};

TEST_P(RenderWebpTest, render_webp_everyFrameAndDurationIsThePlayers) {
  const WebpCase& c = GetParam();
  QString description = Describe();
  // Describe always writes 2 as the loop count, so its JSON is read back, given the count of the
  // case and written again.
  QJsonObject object = QJsonDocument::fromJson(testing_support::ReadFile(description)).object();
  object[QStringLiteral("times")] = c.Times;
  description = WriteDescription(object);
  const QString webp = Path(QStringLiteral("out.webp"));
  QStringList args = {QStringLiteral("render"), description, QStringLiteral("-o"), webp, QStringLiteral("--scale"),
                      QString::number(c.Scale)};
  // Without the option render picks the number of passes itself, which the expected run below has
  // to mirror.
  if (!c.Loops.isEmpty()) args << QStringLiteral("--loops") << c.Loops;
  const CliResult r = RunCli(args);
  ASSERT_EQ(r.Code, 0) << r.Err;

  // The player's frames for the same project, as render plays it: a K10's LCD, the passes asked for.
  QString error;
  std::optional<LoadedDescription> loaded = LoadDescription(description, error);
  ASSERT_TRUE(loaded) << error.toStdString();
  AnimationProject& project = loaded->Project;
  // Set by hand for the direct call of Play, and has to match what render takes from the model.
  project.LcdWidth = 159;
  project.LcdHeight = 96;
  PlaybackOptions options;
  // A number in --loops wins. Without one an endless animation plays one pass and a counted one as
  // many as its count says: kMaxTimes is only an upper limit, so a count of 2 still ends after two
  // passes.
  options.MaxPasses = c.Loops.isEmpty() ? (c.Times == kEndlessTimes ? 1 : kMaxTimes) : c.Loops.toInt();
  std::vector<LcdFrame> played;
  Play(
      project,
      [&](int slot) -> std::optional<MonoImage> {
        MonoImage image;
        // The pixels are read at the size the project keeps for the slot, from the file the
        // description names.
        const PicSizeBytes size = project.PicSize[slot];
        if (ReadMonoPixels(project.PicFile[slot], size.Width, size.Height, image) != PixelRead::Ok) return std::nullopt;
        return image;
      },
      options,
      [&](const LcdFrame& frame) {
        played.push_back(frame);
        return true;
      });

  // The decoder gets the scale because the frames are compared pixel by pixel with the player's,
  // which are in LCD pixels.
  const std::optional<testing_support::WebpAnimation> decoded = testing_support::DecodeWebp(webp, c.Scale);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Width, 159 * c.Scale);
  EXPECT_EQ(decoded->Height, 96 * c.Scale);
  EXPECT_EQ(decoded->LoopCount, c.LoopCount);
  // Must hold before the loop below, which uses one index for both lists.
  ASSERT_EQ(decoded->Frames.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    // Covers the last frame as well: a WebP keeps the duration of 0 with which a counted run ends,
    // unlike the APNG below.
    EXPECT_EQ(decoded->Frames[i].DurationMs, played[i].DurationMs) << "frame " << i;
    EXPECT_EQ(decoded->Frames[i].Dark, played[i].Dark) << "frame " << i;
    EXPECT_FALSE(decoded->Frames[i].Mixed) << "frame " << i;
  }
  // The steps of 10 ms are there as such, not rounded as a GIF viewer would show them.
  EXPECT_EQ(decoded->Frames[0].DurationMs, 10);
}

// The first case has both passes in the file and plays it once. The second writes two passes of an
// endless animation at scale 3 and leaves the repeating to the file, whose loop count is then 0.
INSTANTIATE_TEST_SUITE_P(Cases, RenderWebpTest,
                         ::testing::Values(WebpCase{"twoPassesPlayOnce", 2, {}, 1, 1},
                                           WebpCase{"endlessLoopsForEver", kEndlessTimes, QStringLiteral("2"), 3, 0}),
                         [](const ::testing::TestParamInfo<WebpCase>& info) { return std::string(info.param.Name); });

#else

// Takes the place of the WebP tests when the build has none. The command line itself is right, so
// the exit code is 1 and not 2.
TEST_F(RenderTest, render_webpInABuildWithoutIt_saysSoAndWritesNothing) {
  const QString webp = Path(QStringLiteral("out.webp"));
  const CliResult r = RunCli({QStringLiteral("render"), Describe(), QStringLiteral("-o"), webp});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("writes no WebP"), std::string::npos) << r.Err;
  EXPECT_FALSE(QFileInfo::exists(webp));
}

#endif

#if MIRELO_TEST_APNG

// An APNG render against the player's own frames, as for WebP; the last frame of a run that ends takes the
// delay of the one before (the muxer writes no delay of 0).
class RenderApngTest : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(RenderApngTest, render_apng_everyFrameAndDelayIsThePlayers) {
  const int times = GetParam();
  QJsonObject object = QJsonDocument::fromJson(testing_support::ReadFile(Describe())).object();
  object[QStringLiteral("times")] = times;
  const QString description = WriteDescription(object);
  const QString apng = Path(QStringLiteral("out.apng"));
  // Two passes are asked for in both cases, so either file has the same 28 frames. Only the last
  // duration and the play count differ.
  const CliResult r =
      RunCli({QStringLiteral("render"), description, QStringLiteral("-o"), apng, QStringLiteral("--scale"),
              QStringLiteral("2"), QStringLiteral("--loops"), QStringLiteral("2")});
  ASSERT_EQ(r.Code, 0) << r.Err;
  QString error;
  std::optional<LoadedDescription> loaded = LoadDescription(description, error);
  ASSERT_TRUE(loaded) << error.toStdString();
  AnimationProject& project = loaded->Project;
  project.LcdWidth = 159;
  project.LcdHeight = 96;
  PlaybackOptions options;
  // Has to match the --loops given above, or the numbers of frames won't agree.
  options.MaxPasses = 2;
  std::vector<LcdFrame> played;
  Play(
      project,
      [&](int slot) -> std::optional<MonoImage> {
        MonoImage image;
        const PicSizeBytes size = project.PicSize[slot];
        if (ReadMonoPixels(project.PicFile[slot], size.Width, size.Height, image) != PixelRead::Ok) return std::nullopt;
        return image;
      },
      options,
      [&](const LcdFrame& frame) {
        played.push_back(frame);
        return true;
      });
  const std::optional<testing_support::ApngAnimation> decoded = testing_support::DecodeApng(apng, 2);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Width, 318);
  EXPECT_EQ(decoded->Height, 192);
  ASSERT_EQ(decoded->Frames.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    // True only for a counted run, since an endless one keeps the hold of its last frame. With two
    // passes the last of 28 frames lasts 0 ms and takes the 10 ms of the frame before it, the last
    // step of slot 2.
    const bool stays = i + 1 == played.size() && played[i].DurationMs == 0;
    EXPECT_EQ(decoded->Frames[i].DelayMs, stays ? played[i - 1].DurationMs : played[i].DurationMs) << "frame " << i;
    EXPECT_EQ(decoded->Frames[i].Dark, played[i].Dark) << "frame " << i;
    EXPECT_FALSE(decoded->Frames[i].Mixed) << "frame " << i;
  }
  // A step of 10 ms comes through unrounded.
  EXPECT_EQ(decoded->Frames[0].DelayMs, 10);
  // An endless animation loops for ever (acTL's plays 0), one with a loop count plays once.
  const Bytes bytes = ReadBytes(apng);
  // The type of the animation control chunk, looked up in the raw bytes because the play count
  // isn't taken from the decoder.
  const std::string actl = "acTL";
  const auto at = std::search(bytes.begin(), bytes.end(), actl.begin(), actl.end());
  ASSERT_NE(at, bytes.end());
  // After the 4 bytes of the type come 4 with the number of frames, then the number of plays, so
  // it starts 8 bytes on.
  const std::size_t plays = static_cast<std::size_t>(at - bytes.begin()) + 8;
  // PNG stores its numbers with the highest byte first.
  EXPECT_EQ((bytes[plays] << 24) | (bytes[plays + 1] << 16) | (bytes[plays + 2] << 8) | bytes[plays + 3],
            times == kEndlessTimes ? 0 : 1);
}

// The braces turn the constant into an int, the type of the test's parameter.
INSTANTIATE_TEST_SUITE_P(LoopCounts, RenderApngTest, ::testing::Values(2, int{kEndlessTimes}),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // A bare number would say little in a test's name, so each loop count
                           // gets the words used for the WebP cases.
                           return info.param == kEndlessTimes ? std::string("endlessLoopsForEver")
                                                              : std::string("twoPassesPlayOnce");
                         });

#else

// Stands in for the APNG tests when the build can't write the format: a plain failure with its
// reason, and no empty or partial file under the name asked for.
TEST_F(RenderTest, render_apngInABuildWithoutFfmpeg_saysSoAndWritesNothing) {
  const QString apng = Path(QStringLiteral("out.apng"));
  const CliResult r = RunCli({QStringLiteral("render"), Describe(), QStringLiteral("-o"), apng});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("writes no APNG"), std::string::npos) << r.Err;
  EXPECT_FALSE(QFileInfo::exists(apng));
}

#endif

}  // namespace
}  // namespace mirelo::cli::testing
