// build: the window's bytes through the window's save, and every way a description can be wrong.

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include "bmp/mono_bitmap.h"
#include "cli_test_support.h"
#include "document/ani_save.h"
#include "document/editing_document.h"
#include "document/file_budget.h"
#include "document/paths.h"

namespace mirelo::cli::testing {
namespace {

// One row feeds both sides of the comparison: the JSON description and the window's
// PictureSettings. Slot counts from 0 here, as in the project, and the description gets Slot + 1.
struct SlotCase {
  int Slot;  // 0 .. 19
  int Width;
  int Height;
  // Passed to WriteBmp for the unused bits at the end of each pixel row. A row 13 pixels wide, for
  // example, leaves 3 such bits in its second byte.
  std::uint8_t Padding;
  int StartX, StartY, EndX, EndY, StepX, StepY;
  int Delay;  // -1: infinite
  bool MoveClear, DispClear;
};

// Slots with gaps, odd sizes, set padding bits, negative positions, both flags and the endless hold.
const std::vector<SlotCase> kSlots = {
    {1, 13, 12, 0xFF, -50, 10, 0, 10, 5, 0, 20, false, true},
    {4, 8, 8, 0x00, 0, -250, 250, 0, 32, 1, -1, true, false},
    {9, 33, 1, 0xA5, 7, 7, 7, 7, 0, 0, 0, true, true},
};

// An empty Horizontal leaves the orientation key out of the description, so build must fall back
// on the model's own orientation by itself.
struct BuildCase {
  const char* Name;
  int ModelRow;
  std::optional<bool> Horizontal;  // nothing: the model's
  int Times;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name in failure output
// instead of the struct's raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.Name; }

// CliTest already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in a second copy of that base.
class BuildMatchesWindow : public CliTest, public ::testing::WithParamInterface<BuildCase> {};

// Fills an AnimationProject and a JSON description side by side from kSlots, saves the first with
// SaveAniFile and the second with the build command, then compares the two files byte for byte. A
// new setting has to be added on both sides of the loop, or the files may differ for that reason
// alone.
TEST_P(BuildMatchesWindow, build_sameProjectAsWindow_writesTheWindowsBytes) {
  const BuildCase& c = GetParam();
  QJsonArray slots;
  AnimationProject project;
  for (const SlotCase& s : kSlots) {
    const QString picture = WriteBmp(QStringLiteral("p%1.bmp").arg(s.Slot), s.Width, s.Height, s.Padding);
    // Slots 1, 4 and 9 of the table become 2, 5 and 10 here. A negative delay turns into the word
    // "infinite", since the description has no number for the endless hold: its range is 0 to
    // 1000.
    slots.push_back(QJsonObject{
        {QStringLiteral("slot"), s.Slot + 1},
        {QStringLiteral("picture"), QStringLiteral("p%1.bmp").arg(s.Slot)},
        {QStringLiteral("start"), QJsonArray{s.StartX, s.StartY}},
        {QStringLiteral("end"), QJsonArray{s.EndX, s.EndY}},
        {QStringLiteral("step"), QJsonArray{s.StepX, s.StepY}},
        {QStringLiteral("delay"), s.Delay < 0 ? QJsonValue(QStringLiteral("infinite")) : QJsonValue(s.Delay)},
        {QStringLiteral("moveClear"), s.MoveClear},
        {QStringLiteral("dispClear"), s.DispClear},
    });
    // The window's side: the load command's check, then the editors' writes.
    const BitmapCheckResult check = CheckMonoBitmap(ToFsPath(picture));
    // The size stored in the project comes from this check, so the test stops here rather than
    // record the size of a refused picture.
    ASSERT_EQ(check.Check, BitmapCheck::Accepted);
    project.SetSlotPicture(s.Slot, ToFsPath(picture), check.Width, check.Height);
    PictureSettings& ps = project.Settings[s.Slot];
    ps.SetStartX(s.StartX);
    ps.SetStartY(s.StartY);
    ps.SetEndX(s.EndX);
    ps.SetEndY(s.EndY);
    ps.MoveX = static_cast<std::uint8_t>(s.StepX);
    ps.MoveY = static_cast<std::uint8_t>(s.StepY);
    // The sign is tested before the cast, because -1 cast to 16 unsigned bits would silently
    // become 65535.
    ps.SetDelay(s.Delay < 0 ? kEndlessDelay : static_cast<std::uint16_t>(s.Delay));
    ps.MoveClear = s.MoveClear;
    ps.DispClear = s.DispClear;
  }
  QJsonObject description{
      {QStringLiteral("model"), c.ModelRow}, {QStringLiteral("times"), c.Times}, {QStringLiteral("slots"), slots}};
  // The key is written only when the case names an orientation. K10 and KT55 leave it out, K40 and
  // K90 give it.
  if (c.Horizontal) {
    description[QStringLiteral("orientation")] =
        *c.Horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
  }
  BuildChoices choices;
  choices.ModelRow = c.ModelRow;
  // Works out the same fallback as build should: the case's orientation if there is one, otherwise
  // the preset of the model's row. ModelRow indexes the presets directly, so it must be a valid
  // row.
  choices.Horizontal = c.Horizontal.value_or(AniVerPresets[c.ModelRow].Horizontal);
  choices.Times = static_cast<std::uint8_t>(c.Times);
  // The window's file gets a folder of its own so that both files can be called "boot logo.ani".
  // The name is stored in the header, so different names would make the bytes differ.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("window")));
  ASSERT_TRUE(SaveAniFile(Path(QStringLiteral("window/boot logo.ani")), project, choices).Ok());

  const CliResult r = RunCli({QStringLiteral("build"), WriteDescription(description), QStringLiteral("-o"),
                              Path(QStringLiteral("boot logo.ani"))});
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  const Bytes built = ReadBytes(Path(QStringLiteral("boot logo.ani")));
  // Comes before the comparison because two empty files would also be equal.
  ASSERT_GT(built.size(), 80u);
  EXPECT_EQ(built, ReadBytes(Path(QStringLiteral("window/boot logo.ani"))));
}

// Covers each model row from 0 to 3 once. The loop counts include 1 and 255, both ends of the
// range that build accepts.
INSTANTIATE_TEST_SUITE_P(Models, BuildMatchesWindow,
                         ::testing::Values(BuildCase{"K10", 0, std::nullopt, 255},
                                           BuildCase{"KT55", 1, std::nullopt, 1},
                                           BuildCase{"K40_vertical", 2, false, 3},
                                           BuildCase{"K90_horizontal", 3, true, 200}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Slots set aside in the window: the animation it saves is, byte for byte, what `build` makes of the
// description without them, and what it makes of the window's own project file.
TEST_F(CliTest, build_slotsSetAsideInTheWindow_giveTheBytesOfTheDescriptionWithoutThem) {
  // Five slots are loaded and two set aside, then the animation is produced in three ways: saved
  // by the document, built from a description listing only the three remaining slots, and built
  // from the saved project file. The model and loop count set here must match the ones written
  // into the description further down.
  EditingDocument doc;
  doc.SetSetting(Edit::Model, 1);
  doc.SetSetting(Edit::Times, 3);
  QJsonArray kept;
  // Each slot gets its own width, end position and delay, so that dropping or swapping the wrong
  // slot changes the bytes. Slot 0 is 9 pixels wide with end 0 and delay 10; slot 4 is 13 wide
  // with end 16 and delay 14.
  for (int k = 0; k < 5; ++k) {
    const QString name = QStringLiteral("p%1.bmp").arg(k);
    WriteBmp(name, 9 + k, 7, 0xA5);
    ASSERT_EQ(doc.LoadPictures(k, {PictureLoad(Path(name))}).Loaded, 1);
    doc.SetSettingOfSlots(Edit::EndX, 4 * k, {k});
    doc.SetSettingOfSlots(Edit::MoveX, 2, {k});
    doc.SetSettingOfSlots(Edit::Delay, 10 + k, {k});
    // Slots 1 and 3 are set aside only after they have a picture and settings, so the save has to
    // skip slots that are filled, not empty ones. The continue keeps them out of the description.
    if (k == 1 || k == 3) {
      doc.SetSlotAside(k, true);
      continue;
    }
    // The kept slots 0, 2 and 4 are written as 1, 3 and 5, with the gaps left in. Start and the
    // two clear flags are left out, so the comparison also needs build's defaults to agree with
    // those of a freshly loaded slot.
    kept.push_back(QJsonObject{{QStringLiteral("slot"), k + 1},
                               {QStringLiteral("picture"), name},
                               {QStringLiteral("end"), QJsonArray{4 * k, 0}},
                               {QStringLiteral("step"), QJsonArray{2, 0}},
                               {QStringLiteral("delay"), 10 + k}});
  }
  // One name in three folders: the file's name is in its header.
  for (const char* folder : {"window", "without", "project"})
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QLatin1StringView(folder)));
  ASSERT_TRUE(doc.SaveAnimation(Path(QStringLiteral("window/boot.ani"))).Ok());
  // The project file is handed to build below unchanged, as a description in its own right.
  ASSERT_TRUE(doc.SaveProject(Path(QStringLiteral("project.json"))).Ok());

  const QString without = WriteDescription(
      QJsonObject{{QStringLiteral("model"), 1}, {QStringLiteral("times"), 3}, {QStringLiteral("slots"), kept}});
  ASSERT_EQ(
      RunCli({QStringLiteral("build"), without, QStringLiteral("-o"), Path(QStringLiteral("without/boot.ani"))}).Code,
      0);
  ASSERT_EQ(RunCli({QStringLiteral("build"), Path(QStringLiteral("project.json")), QStringLiteral("-o"),
                    Path(QStringLiteral("project/boot.ani"))})
                .Code,
            0);
  const Bytes window = ReadBytes(Path(QStringLiteral("window/boot.ani")));
  ASSERT_GT(window.size(), 80u);
  EXPECT_EQ(window[64], 3);  // three blocks
  EXPECT_EQ(window, ReadBytes(Path(QStringLiteral("without/boot.ani"))));
  EXPECT_EQ(window, ReadBytes(Path(QStringLiteral("project/boot.ani"))));
  // The window's budget line counts what the file carries: the three slots that play.
  const FileBudget budget = BudgetOf(doc.Project(), doc.Horizontal() ? Orientation::Horizontal : Orientation::Vertical);
  EXPECT_EQ(budget.Slots, 3);
  EXPECT_EQ(budget.Bytes, window.size());
}

// The name field takes 32 bytes from offset 6 and holds the file's name without ".ani". Four
// characters of two bytes each fill 8 of them and leave 24 zeros.
TEST_F(CliTest, build_chineseOutputName_givesTheGbkNameField) {
  WriteBmp(QStringLiteral("a.bmp"), 8, 8);
  const QString description = WriteDescription(QJsonObject{
      {QStringLiteral("model"), QStringLiteral("K90(1690)")},
      {QStringLiteral("slots"),
       QJsonArray{QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QStringLiteral("a.bmp")}}}}});
  const QString out = Path(QStringLiteral("开机动画.ani"));
  ASSERT_EQ(RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), out}).Code, 0);
  const Bytes file = ReadBytes(out);
  // Guards the reads that follow: the name field ends at byte 38 and the loop count sits at index
  // 65.
  ASSERT_GE(file.size(), 80u);
  // 开 BF AA, 机 BB FA, 动 B6 AF, 画 BB AD in code page 936, then zeros to the end of the field.
  Bytes name(32, 0);
  const Bytes gbk = {0xBF, 0xAA, 0xBB, 0xFA, 0xB6, 0xAF, 0xBB, 0xAD};
  std::copy(gbk.begin(), gbk.end(), name.begin());
  EXPECT_EQ(Bytes(file.begin() + 6, file.begin() + 38), name);
  EXPECT_EQ(file[4], 0x20);  // K90(1690)
  // The description has no times key, so this value is build's own choice.
  EXPECT_EQ(file[65], 255);  // the default loop count
}

// The model as people type it: the short name or the model box's text, in any case, is that row.
TEST_F(CliTest, build_modelTypedAnyWay_givesTheBytesOfItsRow) {
  WriteBmp(QStringLiteral("a.bmp"), 13, 9, 0xA5);
  const QJsonArray slots{
      QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QStringLiteral("a.bmp")}}};
  // Each text is paired with the row number it must stand for. The row is then given to build as a
  // JSON number and the text as a JSON string.
  const std::vector<std::pair<QString, int>> typed = {
      {QStringLiteral("k10"), 0}, {QStringLiteral("KT55"), 1}, {QStringLiteral("kt55(1260)"), 1},
      {QStringLiteral("K40"), 2}, {QStringLiteral("k90"), 3},  {QStringLiteral("K90(1690)"), 3}};
  for (const auto& [name, row] : typed) {
    SCOPED_TRACE(name.toStdString());
    // mkpath also accepts a folder that already exists, as both do from the second pass on. Two
    // folders let the outputs share one file name, which is part of the bytes compared.
    QDir(dir_.path()).mkpath(QStringLiteral("row"));
    QDir(dir_.path()).mkpath(QStringLiteral("name"));
    const QString byRow = Path(QStringLiteral("row/boot.ani"));
    const QString byName = Path(QStringLiteral("name/boot.ani"));
    ASSERT_EQ(RunCli({QStringLiteral("build"),
                      WriteDescription(QJsonObject{{QStringLiteral("model"), row}, {QStringLiteral("slots"), slots}},
                                       QStringLiteral("row.json")),
                      QStringLiteral("-o"), byRow})
                  .Code,
              0);
    const Bytes expected = ReadBytes(byRow);
    const CliResult r =
        RunCli({QStringLiteral("build"),
                WriteDescription(QJsonObject{{QStringLiteral("model"), name}, {QStringLiteral("slots"), slots}},
                                 QStringLiteral("name.json")),
                QStringLiteral("-o"), byName});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadBytes(byName), expected);
  }
}

// Json is kept as raw text rather than a QJsonObject, because some cases are not valid JSON or not
// an object at all.
struct BadDescription {
  const char* Name;
  const char* Json;
  const char* Message;  // what stderr must say after the file's name; {dir} is the scratch folder
};
void PrintTo(const BadDescription& c, std::ostream* os) { *os << c.Name; }

// Puts one usable picture, ok.bmp, and one input for each kind of picture refusal into the scratch
// folder before every case. A case picks its fault by naming the file; gone.bmp is deliberately
// never created.
class BuildRefuses : public CliTest, public ::testing::WithParamInterface<BadDescription> {
 protected:
  void SetUp() override {
    WriteBmp(QStringLiteral("ok.bmp"), 10, 10);
    // 256 is one pixel more than the widest picture accepted.
    WriteBytes(Path(QStringLiteral("wide.bmp")), MonoBmp(256, 2, Pattern));
    // A 24-bit bitmap: right signature, wrong depth.
    Bytes deep = MonoBmp(4, 4, Pattern);
    // Byte 28 is the low byte of the header's 16-bit little-endian bit count. Its high byte stays
    // 0, so the depth now reads 24.
    deep[28] = 24;
    WriteBytes(Path(QStringLiteral("deep.bmp")), deep);
    WriteBytes(Path(QStringLiteral("text.bmp")), Bytes{'h', 'e', 'l', 'l', 'o'});
    QDir(dir_.path()).mkdir(QStringLiteral("folder.bmp"));
  }
};

// The output file exists beforehand with known content, so the last check shows that a refused
// description leaves an earlier animation untouched, not merely that no new file appears.
TEST_P(BuildRefuses, build_badDescription_namesTheKeyAndWritesNothing) {
  const BadDescription& c = GetParam();
  const QString description = Path(QStringLiteral("bad.json"));
  QFile file(description);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(c.Json);
  // Closing flushes the buffered text to disk before the command opens the file.
  file.close();
  const QString out = Path(QStringLiteral("out.ani"));
  WriteBytes(out, Bytes{'o', 'l', 'd'});

  const CliResult r = RunCli({QStringLiteral("build"), description, QStringLiteral("-o"), out});
  EXPECT_EQ(r.Code, 1);
  // The scratch folder's path is known only at run time, so {dir} is filled in here.
  const std::string message = QString::fromUtf8(c.Message).replace(QStringLiteral("{dir}"), dir_.path()).toStdString();
  // A substring search: the message must directly follow the description's path, but text may come
  // after it. That is why a case such as delayWord can give only the start of its message.
  EXPECT_NE(r.Err.find(description.toStdString() + ": " + message), std::string::npos) << r.Err;
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(ReadBytes(out), (Bytes{'o', 'l', 'd'}));
}

// Joins adjacent string literals, so extra must itself be a literal that starts with a comma. With
// R"(, "delay": 1001)" the slot becomes {"slot": 1, "picture": "ok.bmp", "delay": 1001}. The rest
// is valid, which leaves the added key as the only thing to refuse.
#define ONE_SLOT(extra) R"({"model": "K10", "slots": [{"slot": 1, "picture": "ok.bmp")" extra "}]}"

// Range cases sit just outside the limit, such as -251, 33 and 1001. In notJson the text is 16
// characters long, so the error is expected at column 17, just past its end. 255.0000001 catches
// rounding to a whole number before the test, and 1e300 catches a conversion to int before the
// range check.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildRefuses,
    ::testing::Values(
        BadDescription{"notJson", R"({"model": "K10",)", "not valid JSON at line 1, column 17"},
        BadDescription{"notObject", "[1, 2]", "must be a JSON object"},
        BadDescription{"unknownTopKey", R"({"model": "K10", "slots": [], "loops": 3})", "loops: unknown key"},
        BadDescription{"noModel", R"({"slots": [{"slot": 1, "picture": "ok.bmp"}]})", "model: missing"},
        BadDescription{"unknownModel", R"({"model": "K20", "slots": []})",
                       R"(model: "K20" is not a model: K10, KT55, K40, K90 (in any case)"},
        BadDescription{"modelRowOutOfRange", R"({"model": 4, "slots": []})", "model: 4 is out of range 0 to 3"},
        BadDescription{"badOrientation", R"({"model": 0, "orientation": "diagonal", "slots": []})",
                       R"(orientation: must be "horizontal" or "vertical", not "diagonal")"},
        BadDescription{"timesZero", R"({"model": 0, "times": 0, "slots": []})", "times: 0 is out of range 1 to 255"},
        BadDescription{"timesFraction", R"({"model": 0, "times": 2.5, "slots": []})",
                       "times: 2.5 is not a whole number"},
        BadDescription{"timesNearlyWhole", R"({"model": 0, "times": 255.0000001, "slots": []})",
                       "times: 255.0000001 is not a whole number"},
        BadDescription{"timesHuge", R"({"model": 0, "times": 1e300, "slots": []})",
                       "times: 1e+300 is out of range 1 to 255"},
        BadDescription{"noSlots", R"({"model": 0})", "slots: missing"},
        BadDescription{"emptySlots", R"({"model": 0, "slots": []})", "slots: empty"},
        BadDescription{"slotsNotArray", R"({"model": 0, "slots": {}})",
                       "slots: must be an array of slots, not an object"},
        BadDescription{"slotNotObject", R"({"model": 0, "slots": [3]})", "slots[0]: must be an object, not a number"},
        BadDescription{"slotMissing", R"({"model": 0, "slots": [{"picture": "ok.bmp"}]})", "slots[0].slot: missing"},
        BadDescription{"slotOutOfRange", R"({"model": 0, "slots": [{"slot": 21, "picture": "ok.bmp"}]})",
                       "slots[0].slot: 21 is out of range 1 to 20"},
        BadDescription{"slotTwice",
                       R"({"model": 0, "slots": [{"slot": 2, "picture": "ok.bmp"}, {"slot": 2, "picture": "ok.bmp"}]})",
                       "slots[1].slot: slot 2 is already given by slots[0]"},
        BadDescription{"unknownSlotKey", ONE_SLOT(R"(, "stepx": [1, 1])"), "slots[0].stepx: unknown key"},
        BadDescription{"pictureMissing", R"({"model": 0, "slots": [{"slot": 1}]})", "slots[0].picture: missing"},
        BadDescription{"pictureNotString", R"({"model": 0, "slots": [{"slot": 1, "picture": 7}]})",
                       "slots[0].picture: must be the path of a BMP file, not a number"},
        BadDescription{"pictureAbsent", R"({"model": 0, "slots": [{"slot": 1, "picture": "gone.bmp"}]})",
                       "slots[0].picture: {dir}/gone.bmp cannot be read: no such file"},
        BadDescription{"pictureFolder", R"({"model": 0, "slots": [{"slot": 1, "picture": "folder.bmp"}]})",
                       "slots[0].picture: {dir}/folder.bmp cannot be read: not a regular file"},
        BadDescription{"pictureNotBmp", R"({"model": 0, "slots": [{"slot": 1, "picture": "text.bmp"}]})",
                       "slots[0].picture: {dir}/text.bmp is refused: not a BMP file"},
        BadDescription{"pictureNotMono", R"({"model": 0, "slots": [{"slot": 1, "picture": "deep.bmp"}]})",
                       "slots[0].picture: {dir}/deep.bmp is refused: not a 1-bit bitmap; mirelo-ani "
                       "convert turns a picture into one"},
        BadDescription{"pictureTooWide", R"({"model": 0, "slots": [{"slot": 1, "picture": "wide.bmp"}]})",
                       "slots[0].picture: {dir}/wide.bmp is refused: wider than 255 pixels"},
        BadDescription{"startOutOfRange", ONE_SLOT(R"(, "start": [-251, 0])"),
                       "slots[0].start[0]: -251 is out of range -250 to 250"},
        BadDescription{"endOneValue", ONE_SLOT(R"(, "end": [0])"),
                       "slots[0].end: must be an array of two whole numbers [x, y], not 1 values"},
        BadDescription{"stepOutOfRange", ONE_SLOT(R"(, "step": [0, 33])"),
                       "slots[0].step[1]: 33 is out of range 0 to 32"},
        BadDescription{"stepString", ONE_SLOT(R"(, "step": ["1", 0])"),
                       "slots[0].step[0]: must be a whole number from 0 to 32, not a string"},
        BadDescription{"delayOutOfRange", ONE_SLOT(R"(, "delay": 1001)"),
                       "slots[0].delay: 1001 is out of range 0 to 1000"},
        BadDescription{"delayWord", ONE_SLOT(R"(, "delay": "forever")"), R"(slots[0].delay: "forever" is neither)"},
        BadDescription{"moveClearNumber", ONE_SLOT(R"(, "moveClear": 1)"),
                       "slots[0].moveClear: must be true or false, not a number"},
        BadDescription{"disabledNumber", ONE_SLOT(R"(, "disabled": 1)"),
                       "slots[0].disabled: must be true or false, not a number"},
        BadDescription{"dispClearNull", ONE_SLOT(R"(, "dispClear": null)"),
                       "slots[0].dispClear: must be true or false, not null"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Covers failures of the files themselves rather than of the description's content: a description
// that does not exist, and an output path whose folder does not exist.
TEST_F(CliTest, build_fileProblems_failWithTheFileNamed) {
  WriteBmp(QStringLiteral("ok.bmp"), 10, 10);
  const QString good = WriteDescription(QJsonObject{
      {QStringLiteral("model"), 0},
      {QStringLiteral("slots"),
       QJsonArray{QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), QStringLiteral("ok.bmp")}}}}});
  const CliResult noDescription = RunCli({QStringLiteral("build"), Path(QStringLiteral("none.json")),
                                          QStringLiteral("-o"), Path(QStringLiteral("x.ani"))});
  EXPECT_EQ(noDescription.Code, 1);
  EXPECT_NE(noDescription.Err.find("none.json: no such file"), std::string::npos) << noDescription.Err;

  // The description used here is valid, so only the output can fail. The test also pins down that
  // build does not create the absent folders.
  const QString unwritable = Path(QStringLiteral("no/such/folder/x.ani"));
  const CliResult noFolder = RunCli({QStringLiteral("build"), good, QStringLiteral("-o"), unwritable});
  EXPECT_EQ(noFolder.Code, 1);
  EXPECT_NE(noFolder.Err.find(unwritable.toStdString() + ": the output file cannot be created"), std::string::npos)
      << noFolder.Err;
}

}  // namespace
}  // namespace mirelo::cli::testing
