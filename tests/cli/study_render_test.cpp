// The study player's frame at a tick is the frame `render` writes for that tick: its PNG frames, each
// lasting the ticks frames.txt gives it, against the study run visited forward, backward and by jumps.

#include <QDir>
#include <QImage>
#include <QJsonArray>

#include "cli_test_support.h"
#include "document/description.h"
#include "preview/study.h"

namespace mirelo::cli::testing {
namespace {

struct StudyCase {
  const char* Name;
  QJsonArray Slots;
  // Two passes, of which render plays one: its last frame keeps the hold into the next, as the study's does.
  int Times = 2;
  bool Endless = false;
};

QJsonObject Slot(int n, const char* picture, QJsonArray start, QJsonArray end, QJsonArray step, int delay,
                 bool moveClear, bool dispClear = false) {
  return QJsonObject{{QStringLiteral("slot"), n},
                     {QStringLiteral("picture"), QString::fromUtf8(picture)},
                     {QStringLiteral("start"), start},
                     {QStringLiteral("end"), end},
                     {QStringLiteral("step"), step},
                     {QStringLiteral("delay"), delay},
                     {QStringLiteral("moveClear"), moveClear},
                     {QStringLiteral("dispClear"), dispClear}};
}

void PrintTo(const StudyCase& c, std::ostream* os) { *os << c.Name; }

class StudyRenderTest : public CliTest, public ::testing::WithParamInterface<StudyCase> {};

// The frames render wrote, one entry per tick.
std::vector<QImage> TicksOf(const QString& folder) {
  std::vector<QImage> ticks;
  const Bytes index = ReadBytes(QDir(folder).filePath(QStringLiteral("frames.txt")));
  const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(index.data()), qsizetype(index.size()))
                                .split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const QImage frame = QImage(QDir(folder).filePath(line.section(u' ', 0, 0))).convertToFormat(QImage::Format_RGB32);
    const int ms = line.section(u' ', 1, 1).toInt();
    for (int k = 0; k < std::max(ms / 10, 1); ++k) ticks.push_back(frame);
  }
  return ticks;
}

// "" when the study's frame is the rendered one, else the first pixel that differs.
std::string Differs(const std::vector<std::uint8_t>& frame, const QImage& rendered, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool dark = qGray(rendered.pixel(x, y)) < 128;
      if (dark != (frame[static_cast<std::size_t>(y) * width + x] != 0))
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  return {};
}

TEST_P(StudyRenderTest, frameAtEachTick_isRendersFrame_forwardBackAndByJumps) {
  const StudyCase& c = GetParam();
  WriteBmp(QStringLiteral("a.bmp"), 12, 7);
  WriteBmp(QStringLiteral("b.bmp"), 30, 5);
  WriteBmp(QStringLiteral("c.bmp"), 9, 9);
  const QString description = WriteDescription({{QStringLiteral("model"), QStringLiteral("K10")},
                                                {QStringLiteral("times"), c.Times},
                                                {QStringLiteral("slots"), c.Slots}});
  const QString folder = Path(QStringLiteral("frames/"));
  const CliResult r = RunCli({QStringLiteral("render"), description, QStringLiteral("-o"), folder,
                              QStringLiteral("--lcd"), QStringLiteral("60x40"), QStringLiteral("--loops"),
                              QStringLiteral("1"), QStringLiteral("--max-frames"), QStringLiteral("300")});
  // A move that never arrives plays until the cap, which render reports.
  ASSERT_EQ(r.Code, c.Endless ? 1 : 0) << r.Err;
  const std::vector<QImage> rendered = TicksOf(folder);

  QString error;
  std::optional<LoadedDescription> loaded = LoadDescription(description, error);
  ASSERT_TRUE(loaded) << error.toStdString();
  AnimationProject project = loaded->Project;
  project.LcdWidth = 60;
  project.LcdHeight = 40;
  StudyPictures pictures;
  for (int k = 0; k < kSlotCount; ++k) {
    MonoImage image;
    if (project.IsSlotUsed(k) &&
        ReadMonoPixels(project.PicFile[k], project.PicSize[k].Width, project.PicSize[k].Height, image) == PixelRead::Ok)
      pictures[static_cast<std::size_t>(k)] = image;
  }
  StudyRun run(project, pictures);
  ASSERT_EQ(run.Endless(), c.Endless);
  if (c.Endless) {
    ASSERT_LT(run.Length(), std::int64_t(rendered.size()));
  } else {
    ASSERT_EQ(run.Length(), std::int64_t(rendered.size()));
  }

  std::vector<std::int64_t> visits;
  for (std::int64_t t = 0; t < run.Length(); ++t) visits.push_back(t);          // forward, one tick at a time
  for (std::int64_t t = run.Length() - 1; t >= 0; t -= 3) visits.push_back(t);  // back, by threes
  const std::int64_t last = run.Length() - 1;
  for (std::int64_t t : {last / 2, std::int64_t{0}, last, last / 3, last / 3 - 1, last / 3 + 40, std::int64_t{1}})
    visits.push_back(std::clamp<std::int64_t>(t, 0, last));
  for (std::int64_t t : visits) {
    ASSERT_EQ(Differs(run.FrameAt(t), rendered[static_cast<std::size_t>(t)], 60, 40), "") << "tick " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StudyRenderTest,
    ::testing::Values(
        StudyCase{"movesWithHoldsAndClears", QJsonArray{Slot(1, "a.bmp", {-20, 3}, {40, 3}, {10, 0}, 25, true),
                                                        Slot(2, "b.bmp", {50, -9}, {11, 30}, {3, 3}, 0, false),
                                                        Slot(5, "c.bmp", {55, 35}, {55, 35}, {0, 0}, 7, false, true)}},
        // No clear between frames: each one draws over the trail of those before it.
        StudyCase{"trailsOverLongMoves", QJsonArray{Slot(1, "c.bmp", {-9, -9}, {60, 40}, {1, 1}, 3, false),
                                                    Slot(3, "a.bmp", {70, 20}, {-16, 20}, {2, 0}, 1, false),
                                                    Slot(4, "b.bmp", {0, 45}, {0, -6}, {0, 1}, 2, true)}},
        // The pass ends where the device stays: one round of a move that never arrives.
        StudyCase{"moveThatNeverArrives",
                  QJsonArray{Slot(1, "a.bmp", {0, 0}, {20, 10}, {2, 1}, 4, true),
                             Slot(2, "c.bmp", {0, 10}, {10, 10}, {4, 0}, 0, false)},
                  2, true}),
    [](const ::testing::TestParamInfo<StudyCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace mirelo::cli::testing
