// Frames of short videos picked for slots: every container the import reads, evenly over a range and at
// scene changes, holds from the frames' times, the size as shown, and damaged or hostile files refused
// with their reason and nothing printed.

#include "document/video_frames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <numeric>

#include "document/scaled_rows.h"
#include "support/files.h"
#include "support/videos.h"

#if MIRELO_TEST_SWSCALE
extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}
#endif

namespace mirelo {
namespace {

using testing_support::MakeVideo;
using testing_support::RampLevels;
using testing_support::TempDir;
using testing_support::VideoFormat;
using testing_support::VideoFormats;

// Encodes small clips whose frames are flat grey levels, decodes them again and recognises the
// picked frames by their mean level. VideoTest supplies the temporary folder and the encoding, and
// the parameterised fixtures add containers, time ranges, damaged files and odd widths. Because a
// clip runs at 10 frames a second, a frame's index gives its start time, and the expected picks
// and holds follow from that. The ScaledRows tests work a level lower, on the row buffer and its
// guard bytes, and need no clip.
double MeanLevel(const GreyImage& grey) {
  return std::accumulate(grey.Levels.begin(), grey.Levels.end(), 0.0) / static_cast<double>(grey.Levels.size());
}

std::vector<int> Holds(const DecodedPicture& picture) {
  std::vector<int> holds;
  for (const DecodedFrame& f : picture.Frames) holds.push_back(f.DelayMs);
  return holds;
}

// The ramp frame each picked frame is, by its level.
std::vector<int> RampIndices(const DecodedPicture& picture) {
  std::vector<int> indices;
  // Inverts a ramp that starts at 10 and rises by 12 a frame: a mean of 70 gives (70 - 10) / 12 =
  // 5. Rounding absorbs a coding error of less than 6 levels, half a step.
  for (const DecodedFrame& f : picture.Frames)
    indices.push_back(static_cast<int>(std::lround((MeanLevel(f.Grey) - 10) / 12)));
  return indices;
}

class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the bodies may take the decoder for
    // granted.
    if (!VideoSupported()) GTEST_SKIP() << "built without FFmpeg";
  }
  QString Path(const std::string& name) const { return QString::fromStdString((dir_ / name).string()); }
  QString Make(const std::string& name, const std::vector<int>& levels, const QStringList& encoder, int width = 32,
               int height = 24, bool halfDark = false, const QStringList& extra = {}) {
    const QString path = Path(name);
    // The 10 is the frame rate: frame i starts at i x 100 ms and 20 levels last 2 s. The expected
    // holds in this file depend on it. An empty result means the clip was made; otherwise it is
    // the reason it was not.
    const QString failed = MakeVideo(path, levels, width, height, 10, encoder, halfDark, extra);
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    return path;
  }
  TempDir dir_;
};

class EveryFormat : public VideoTest, public ::testing::WithParamInterface<VideoFormat> {};

TEST_P(EveryFormat, decodeVideoFrames_fourOfTwoSeconds_picksEveryFifthFrameHeldHalfASecond) {
  const VideoFormat& format = GetParam();
  const QString path = Make(std::string("ramp.") + format.Name, RampLevels(20), format.Encoder);
  QString error;
  const std::optional<VideoInfo> info = ProbeVideo(path, error);
  ASSERT_TRUE(info) << error.toStdString();
  EXPECT_EQ(info->Size, QSize(32, 24));
  EXPECT_NEAR(info->DurationS, 2.0, 0.01);

  VideoRequest request;
  request.Frames = 4;
  const std::optional<DecodedPicture> picture = DecodeVideoFrames(path, request, nullptr, error);
  ASSERT_TRUE(picture) << error.toStdString();
  EXPECT_EQ(picture->Size, QSize(32, 24));
  EXPECT_EQ(picture->FrameCount, 4);
  // 2 s over 4 picks is a step of 500 ms, so the picks fall at 0, 0.5, 1.0 and 1.5 s, which at 10
  // frames a second are frames 0, 5, 10 and 15.
  EXPECT_EQ(RampIndices(*picture), (std::vector<int>{0, 5, 10, 15}));
  EXPECT_EQ(Holds(*picture), (std::vector<int>{500, 500, 500, 500}));
  for (const DecodedFrame& f : picture->Frames) {
    EXPECT_EQ(f.Grey.Width, 32);
    EXPECT_EQ(f.Grey.Height, 24);
    EXPECT_EQ(f.AutoThreshold, picture->Frames.front().AutoThreshold);  // one threshold for the whole video
  }

  // The same bytes from memory, as the fuzzer reads them, give the same frames.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const std::optional<DecodedPicture> fromMemory = DecodeVideoBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())), request,
      nullptr, error);
  ASSERT_TRUE(fromMemory) << error.toStdString();
  // Fatal, because the loop below indexes both lists by the same number.
  ASSERT_EQ(fromMemory->Frames.size(), picture->Frames.size());
  for (std::size_t i = 0; i < picture->Frames.size(); ++i) {
    // Compared exactly, with no tolerance: both ways decode the same bytes, so compression loss is
    // the same on both sides.
    EXPECT_EQ(fromMemory->Frames[i].Grey.Levels, picture->Frames[i].Grey.Levels);
  }
}

INSTANTIATE_TEST_SUITE_P(Containers, EveryFormat, ::testing::ValuesIn(VideoFormats()),
                         [](const auto& info) { return std::string(info.param.Name); });

struct RangeCase {
  const char* Name;
  double From;
  // No value means up to the end of the video.
  std::optional<double> To;
  int Frames;
  FramePick Pick;
  std::vector<int> Levels;
  std::vector<int> Expected;  // the frames picked, by their index in Levels
  // In each case the holds add up to the range, cut to the video's length: 400 + 900 = 1300 ms for
  // 0.3 to 1.6 s.
  std::vector<int> HoldsMs;
};

class Ranges : public VideoTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Ranges, decodeVideoFrames_pickedFramesAndHolds) {
  const RangeCase& c = GetParam();
  // The first format's encoder goes into an mp4 here, so the order of VideoFormats() matters to
  // this test.
  const QString path = Make("clip.mp4", c.Levels, VideoFormats().front().Encoder);
  VideoRequest request;
  request.FromS = c.From;
  request.ToS = c.To;
  request.Frames = c.Frames;
  request.Pick = c.Pick;
  QString error;
  const std::optional<DecodedPicture> picture = DecodeVideoFrames(path, request, nullptr, error);
  ASSERT_TRUE(picture) << error.toStdString();
  std::vector<int> picked;
  for (const DecodedFrame& f : picture->Frames) {
    const double level = MeanLevel(f.Grey);
    // min_element returns the first of equally near levels, so a frame from a repeated level maps
    // to the first index of that level.
    const auto nearest = std::min_element(c.Levels.begin(), c.Levels.end(),
                                          [&](int a, int b) { return std::abs(a - level) < std::abs(b - level); });
    picked.push_back(static_cast<int>(nearest - c.Levels.begin()));
  }
  // A scene is told by its level: any frame of it counts as its first when the levels repeat.
  std::vector<int> expected;
  for (int i : c.Expected) {
    // Reduces the expected index in the same way as the measured one: in Scenes(), 3 has level 40
    // and becomes 0, while 7 is already the first 200 and stays.
    expected.push_back(static_cast<int>(std::find(c.Levels.begin(), c.Levels.end(), c.Levels[i]) - c.Levels.begin()));
  }
  EXPECT_EQ(picked, expected);
  EXPECT_EQ(Holds(*picture), c.HoldsMs);
}

// resize() fills only the added places, which leaves three runs: frames 0 to 6 at 40, 7 to 13 at
// 200 and 14 to 19 at 120. The scenes therefore start at 0, 0.7 and 1.4 s.
std::vector<int> Scenes() {
  std::vector<int> levels(7, 40);
  levels.resize(14, 200);
  levels.resize(20, 120);
  return levels;
}

// Even picks step by range / count: 0.5 to 1.5 s in 5 picks is 200 ms, so frames 5, 7, 9, 11 and
// 13. A range of 0.3 s has three frames, so ten asked for still give three. From 0.52 to 0.58 s no
// frame starts, but frame 5 is on screen since 0.5 s and is held for the 60 ms. In
// sceneChangesInsideARange the range's first frame, 3, takes one of the two places, the change at
// 7 the other, and 7 is held to 1.6 s past the change at 14.
INSTANTIATE_TEST_SUITE_P(
    Picks, Ranges,
    ::testing::Values(
        RangeCase{"evenlyInsideARange",
                  0.5,
                  1.5,
                  5,
                  FramePick::Even,
                  RampLevels(20),
                  {5, 7, 9, 11, 13},
                  {200, 200, 200, 200, 200}},
        RangeCase{"toTheEndFromAStart", 1.2, std::nullopt, 2, FramePick::Even, RampLevels(20), {12, 16}, {400, 400}},
        RangeCase{"moreAskedThanTheRangeHolds_eachFrameOnce",
                  0.0,
                  0.3,
                  10,
                  FramePick::Even,
                  RampLevels(20),
                  {0, 1, 2},
                  {100, 100, 100}},
        RangeCase{
            "rangeEndsPastTheVideo_heldToItsEnd", 1.8, 9.0, 2, FramePick::Even, RampLevels(20), {18, 19}, {100, 100}},
        RangeCase{"atSceneChanges", 0.0, std::nullopt, 3, FramePick::Scenes, Scenes(), {0, 7, 14}, {700, 700, 600}},
        RangeCase{
            "rangeBetweenTwoFrames_theEarlierOneHoldsIt", 0.52, 0.58, 3, FramePick::Scenes, RampLevels(20), {5}, {60}},
        RangeCase{"evenlyBetweenTwoFrames", 0.52, 0.58, 3, FramePick::Even, RampLevels(20), {5}, {60}},
        RangeCase{"sceneChangesInsideARange", 0.3, 1.6, 2, FramePick::Scenes, Scenes(), {3, 7}, {400, 900}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VideoTest, probeVideo_rotationAndPixelAspect_giveTheSizeAsShown) {
  const QStringList h264 = VideoFormats().front().Encoder;
  // Half of the picture is dark so that the direction of the turn shows; a flat frame would look
  // the same turned either way.
  const QString upright = Make("upright.mp4", {200, 200, 200}, h264, 32, 24, true);
  const QString turned = Path("turned.mp4");
  const QString failed =
      testing_support::RemuxVideo(upright, turned, {QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=90")});
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  const QString wide =
      Make("wide.mp4", RampLevels(3), h264, 32, 24, false, {QStringLiteral("-vf"), QStringLiteral("setsar=2")});
  QString error;
  const std::optional<VideoInfo> turnedInfo = ProbeVideo(turned, error);
  ASSERT_TRUE(turnedInfo) << error.toStdString();
  // A quarter turn swaps the sides of 32 x 24.
  EXPECT_EQ(turnedInfo->Size, QSize(24, 32));
  const std::optional<VideoInfo> wideInfo = ProbeVideo(wide, error);
  ASSERT_TRUE(wideInfo) << error.toStdString();
  // Pixels twice as wide as high stretch 32 columns to 64 and leave the height alone.
  EXPECT_EQ(wideInfo->Size, QSize(64, 24));

  // Turned as ffmpeg's own player turns this file (`ffmpeg -i turned.mp4 frame.pgm`): the black left half
  // at the bottom.
  VideoRequest request;
  request.Frames = 1;
  const std::optional<DecodedPicture> picture = DecodeVideoFrames(turned, request, nullptr, error);
  ASSERT_TRUE(picture) << error.toStdString();
  const GreyImage& grey = picture->Frames.front().Grey;
  ASSERT_EQ(grey.Width, 24);
  ASSERT_EQ(grey.Height, 32);
  // Column 12 is the middle of the 24; row 4 lies in the upper half and row 28 in the lower. The
  // limits leave room for compression loss around the light 200 and black.
  EXPECT_GT(grey.At(12, 4), 170);
  EXPECT_LT(grey.At(12, 28), 30);
}

TEST_F(VideoTest, decodeVideoFrames_cancelled_givesNothingAndNoError) {
  const QString path = Make("ramp.mp4", RampLevels(20), VideoFormats().front().Encoder);
  // Set before the call, so the decoder finds the cancellation already there.
  const std::atomic<bool> cancelled{true};
  QString error;
  VideoRequest request;
  request.Frames = 4;
  EXPECT_FALSE(DecodeVideoFrames(path, request, &cancelled, error));
  // The empty error is how a caller tells a cancellation from a failure, as both return no
  // picture.
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// What reaches the standard error while `work` runs.
template <typename Work>
std::string StandardErrorOf(const TempDir& dir, Work work) {
  const std::string file = (dir / "stderr.txt").string();
  // Text still buffered from before must go to the real standard error, not into the captured
  // file.
  std::fflush(stderr);
  // The swap is made on descriptor 2 itself, so it also catches what a C library prints, which
  // replacing the buffer of std::cerr would miss. The duplicate keeps the real target for the way
  // back.
  const int saved = ::dup(2);
  FILE* to = std::fopen(file.c_str(), "w");
  ::dup2(::fileno(to), 2);
  work();
  // Must come before descriptor 2 is restored, or text still in the buffer would escape the
  // capture.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(to);
  const testing_support::Bytes bytes = testing_support::ReadAll(file);
  return std::string(bytes.begin(), bytes.end());
}

struct HostileCase {
  const char* Name;
  // Gets the bytes of a good clip and returns those to store. Cases that return them unchanged are
  // refused for what Request asks.
  std::function<QByteArray(const QByteArray& video)> Damage;
  VideoRequest Request;
  // A part of the expected error, matched with contains.
  const char* Reason;
};

class Hostile : public VideoTest, public ::testing::WithParamInterface<HostileCase> {};

// The limit defaults to the import's own, so a case that is not about frame size leaves it out.
VideoRequest Asking(double from, std::optional<double> to, qint64 maxPixels = kMaxVideoMegapixels * 1000000) {
  VideoRequest r;
  r.FromS = from;
  r.ToS = to;
  r.Frames = 3;
  r.MaxPixels = maxPixels;
  return r;
}

TEST_P(Hostile, decodeVideoFrames_refusedWithItsReason_nothingPrinted) {
  const HostileCase& c = GetParam();
  const QString good = Make("good.mp4", RampLevels(20), VideoFormats().front().Encoder);
  QFile in(good);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = c.Damage(in.readAll());
  const QString path = Path("damaged.mp4");
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  // Flushes the bytes to disk before the decoder opens the same path.
  out.close();
  QString error;
  std::optional<DecodedPicture> picture;
  const std::string printed =
      StandardErrorOf(dir_, [&] { picture = DecodeVideoFrames(path, c.Request, nullptr, error); });
  EXPECT_FALSE(picture);
  EXPECT_TRUE(error.contains(QString::fromUtf8(c.Reason))) << error.toStdString();
  EXPECT_EQ(printed, "");
}

QByteArray Png() {
  return QByteArray::fromHex(
      "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
      "1f15c4890000000d4944415478da63f8ffff3f0005fe02fe0def46b80000000049454e44ae426082");
}

// The bytes are stored as damaged.mp4 in each case, so the PNG has to be refused by its content
// despite the suffix. A third of the clip loses the index the container is read by. 32 x 24 is 768
// pixels, above the limit of 500. The clip lasts 2 s, so a range from 5 to 6 s starts after its
// end.
INSTANTIATE_TEST_SUITE_P(
    Files, Hostile,
    ::testing::Values(
        HostileCase{"empty", [](const QByteArray&) { return QByteArray(); }, Asking(0, {}), "the file is empty"},
        HostileCase{"noise", [](const QByteArray&) { return QByteArray(4096, '\x5a'); }, Asking(0, {}),
                    "not a video mirelo reads"},
        HostileCase{"aPictureNamedAsAVideo", [](const QByteArray&) { return Png(); }, Asking(0, {}),
                    "not a video mirelo reads"},
        HostileCase{"cutBeforeItsIndex", [](const QByteArray& v) { return v.left(v.size() / 3); }, Asking(0, {}),
                    "not a video mirelo reads"},
        HostileCase{"framesLargerThanAllowed", [](const QByteArray& v) { return v; }, Asking(0, {}, 500),
                    "its frames are 32 x 24 pixels, more than 500"},
        HostileCase{"rangeAfterTheEnd", [](const QByteArray& v) { return v; }, Asking(5, 6), "after the video's end"},
        HostileCase{"rangeEndsBeforeItStarts", [](const QByteArray& v) { return v; }, Asking(1.5, 0.5),
                    "the range is empty"}),
    [](const auto& info) { return std::string(info.param.Name); });

// swscale's vector writers store whole blocks of pixels, past the end of an odd-width RGBA row: the rows it
// is given must take that, or it writes over whatever follows them (the heap's own records, once).
#if MIRELO_TEST_SWSCALE
struct ScaleCase {
  const char* Name;
  AVPixelFormat From;
  int SourceWidth, SourceHeight, Width, Height;
};

class ScaledRowsTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledRowsTest, swsScale_oddSizes_writesNothingPastTheRoomAfterTheRows) {
  const ScaleCase& c = GetParam();
  std::uint8_t* source[4] = {};
  int sourceStrides[4] = {};
  // Makes one allocation for the whole picture and points the planes into it, which is why freeing
  // source[0] at the end releases them all.
  ASSERT_GE(av_image_alloc(source, sourceStrides, c.SourceWidth, c.SourceHeight, c.From, 64), 0);
  // Mid grey in every format: luma and chroma at their middle, or grey pixels.
  for (int plane = 0; plane < 4 && source[plane] != nullptr; ++plane) {
    // Chroma planes of the 4:2:0 formats have half the rows, rounded up: 5 rows of luma go with 3
    // of chroma. In 4:4:4 they have the full height, and grey has no second plane.
    const int rows = plane == 0 || c.From == AV_PIX_FMT_YUV444P ? c.SourceHeight : (c.SourceHeight + 1) / 2;
    // Fills whole strides, padding included, so a vector read past the width still meets grey.
    std::fill_n(source[plane], static_cast<std::size_t>(sourceStrides[plane]) * rows, std::uint8_t{128});
  }
  SwsContext* scaler = sws_getContext(c.SourceWidth, c.SourceHeight, c.From, c.Width, c.Height, AV_PIX_FMT_RGBA,
                                      SWS_AREA, nullptr, nullptr, nullptr);
  ASSERT_NE(scaler, nullptr);

  ScaledRows rows;
  rows.Reset(c.Width, c.Height, 4);
  std::uint8_t* planes[4] = {rows.Data(), nullptr, nullptr, nullptr};
  int rowStrides[4] = {rows.Stride(), 0, 0, 0};
  // sws_scale returns the number of rows it wrote, so a smaller value means an incomplete picture.
  EXPECT_EQ(sws_scale(scaler, source, sourceStrides, 0, c.SourceHeight, planes, rowStrides), c.Height);
  EXPECT_TRUE(rows.GuardIntact());
  EXPECT_EQ(rows.Stride() % static_cast<int>(ScaledRows::kAlign), 0);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(rows.Data()) % ScaledRows::kAlign, 0u);
  // The picture itself is whole: every pixel of every row grey.
  for (int y = 0; y < c.Height; ++y) {
    for (int x = 0; x < c.Width; ++x) {
      const std::uint8_t* pixel = rows.Row(y) + 4 * x;
      // The tolerance covers the range conversion: limited-range luma 128 becomes (128 - 16) x 255
      // / 219, about 130.
      ASSERT_NEAR(pixel[0], 128, 3) << "at " << x << ", " << y;
      ASSERT_NEAR(pixel[1], 128, 3) << "at " << x << ", " << y;
      // The sources have no alpha, so the scaler must fill it in as opaque.
      ASSERT_EQ(pixel[3], 255) << "at " << x << ", " << y;
    }
  }
  sws_freeContext(scaler);
  av_freep(&source[0]);
}

INSTANTIATE_TEST_SUITE_P(OddSizes, ScaledRowsTest,
                         ::testing::Values(ScaleCase{"yuv420p_1x5_to_2x3", AV_PIX_FMT_YUV420P, 1, 5, 2, 3},
                                           ScaleCase{"yuv420p_33x17_unscaled", AV_PIX_FMT_YUV420P, 33, 17, 33, 17},
                                           ScaleCase{"yuv420p_67x35_to_33x17", AV_PIX_FMT_YUV420P, 67, 35, 33, 17},
                                           ScaleCase{"yuvj420p_31x21_unscaled", AV_PIX_FMT_YUVJ420P, 31, 21, 31, 21},
                                           ScaleCase{"yuv444p_13x7_to_5x3", AV_PIX_FMT_YUV444P, 13, 7, 5, 3},
                                           ScaleCase{"gray_15x9_to_7x5", AV_PIX_FMT_GRAY8, 15, 9, 7, 5}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.Name); });
#endif

TEST(ScaledRows, reset_smallerAfterLarger_keepsTheMemoryAndRearmsTheGuard) {
  ScaledRows rows;
  rows.Reset(40, 30, 4);
  const std::uint8_t* first = rows.Data();
  rows.Reset(3, 2, 4);
  // The smaller size fits in the first allocation, so the pointer must stay the same.
  EXPECT_EQ(rows.Data(), first);
  // A row of 3 pixels takes 12 bytes, which is rounded up to one alignment unit.
  EXPECT_EQ(rows.Stride(), static_cast<int>(ScaledRows::kAlign));
  // Writing the whole room after the last row is allowed; one byte further is not.
  std::fill_n(rows.Data(), 2 * rows.Stride() + ScaledRows::kSlack, std::uint8_t{0});
  EXPECT_TRUE(rows.GuardIntact());
  // The first byte after two strides and the slack belongs to the guard. Writing 0 there must be
  // noticed, so the guard's own value can't be 0.
  rows.Data()[2 * rows.Stride() + ScaledRows::kSlack] = 0;
  EXPECT_FALSE(rows.GuardIntact());
  // The same size again: the guard has to be rewritten even when the memory is reused as it is.
  rows.Reset(3, 2, 4);
  EXPECT_TRUE(rows.GuardIntact());
}

// Frames of odd widths through each decoder that gives them, scaled to their own size: levels whole.
struct OddVideo {
  const char* Name;
  int Width, Height;
  VideoFormat Format;
};

class OddWidths : public VideoTest, public ::testing::WithParamInterface<OddVideo> {};

TEST_P(OddWidths, decodeVideoFrames_oddWidth_givesEveryFrameWhole) {
  const OddVideo& v = GetParam();
  const QString path =
      Make(std::string(v.Name) + "." + v.Format.Name, RampLevels(6), v.Format.Encoder, v.Width, v.Height);
  VideoRequest request;
  request.Frames = 3;
  // Six ramp frames differ from one another by 12 levels, and three of them are to be picked as
  // scenes.
  request.Pick = FramePick::Scenes;
  QString error;
  const std::optional<DecodedPicture> picture = DecodeVideoFrames(path, request, nullptr, error);
  ASSERT_TRUE(picture) << error.toStdString();
  EXPECT_EQ(picture->Size, QSize(v.Width, v.Height));
  ASSERT_EQ(picture->FrameCount, 3);
  for (const DecodedFrame& f : picture->Frames) {
    ASSERT_EQ(f.Grey.Width, v.Width);
    ASSERT_EQ(f.Grey.Height, v.Height);
    const auto [low, high] = std::minmax_element(f.Grey.Levels.begin(), f.Grey.Levels.end());
    // 12 is one step of the ramp. Compression noise in a flat frame stays within it, while rows
    // from a frame two steps away would spread the levels by 24.
    EXPECT_LE(*high - *low, 12) << "a frame of one level has parts of another";
  }
}

// The indexes choose the decoder by position in VideoFormats(), and the case names state which one
// is meant, so reordering that list means updating them here.
INSTANTIATE_TEST_SUITE_P(Decoders, OddWidths,
                         ::testing::Values(OddVideo{"mpeg4_33x17", 33, 17, VideoFormats()[4]},
                                           OddVideo{"vp8_15x11", 15, 11, VideoFormats()[3]},
                                           OddVideo{"mjpeg_31x21", 31, 21, VideoFormats()[1]}),
                         [](const ::testing::TestParamInfo<OddVideo>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace mirelo
