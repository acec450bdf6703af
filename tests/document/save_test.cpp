// Saving the project as an animation file through the document layer, the path the window's save command
// and `mirelo-ani build` share.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/ani_save.h"
#include "document/paths.h"
#include "support/mono_bmp.h"
#include "support/qt_files.h"

namespace mirelo {
namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Gives the save tests a project whose slot 0 holds an 8 x 8 bitmap on disk, in a temporary folder
// of its own. The refusal cases take away a valid model row, the picture or both, and check the
// outcome, its message and an untouched folder. The last test supplies both and reads the header
// back from the written file.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::uint8_t> bmp = fixtures::MonoBmp(8, 8, [](int x, int y) { return x == y; });
    const QString picture =
        WriteFile(dir_.filePath(QStringLiteral("p.bmp")),
                  QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size())));
    project_.SetSlotPicture(0, ToFsPath(picture), 8, 8);
  }
  QString Out() const { return dir_.filePath(QStringLiteral("out.ani")); }

  QTemporaryDir dir_;
  AnimationProject project_;
};

struct RefusalCase {
  const char* name;
  int modelRow;
  bool picture;
  SaveOutcome outcome;
  const char16_t* message;
};
// gtest finds this overload by argument type and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SaveRefusalTest : public SaveTest, public ::testing::WithParamInterface<RefusalCase> {};

// The model is asked for first, whatever else is missing, and nothing is written on a refusal.
TEST_P(SaveRefusalTest, saveAniFile_missingChoice_refusesWithTheWindowsMessage) {
  const RefusalCase& c = GetParam();
  // SetUp has already filled the slot, so a case without a picture empties it again.
  if (!c.picture) project_.PicFile[0].clear();
  BuildChoices choices;
  choices.ModelRow = c.modelRow;
  const SaveResult saved = SaveAniFile(Out(), project_, choices);
  EXPECT_EQ(saved.Outcome, c.outcome);
  EXPECT_EQ(SaveResultMessage(saved), QString::fromUtf16(c.message));
  EXPECT_FALSE(QFile::exists(Out()));
  // Hidden files count too, so a leftover temporary file would also fail the case.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.bmp")});
}

// Rows count from 0, so kModelCount is the first row past the models; noModelNoPicture lacks both
// choices and must report the model.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusalTest,
    ::testing::Values(RefusalCase{"noModel", -1, true, SaveOutcome::NoModel, u"请选择动画版本！"},
                      RefusalCase{"noModelNoPicture", -1, false, SaveOutcome::NoModel, u"请选择动画版本！"},
                      RefusalCase{"rowBeyondTheModels", kModelCount, true, SaveOutcome::NoModel, u"请选择动画版本！"},
                      RefusalCase{"noPicture", 0, false, SaveOutcome::NoPictures, u"没有载入单色位图！"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, saveAniFile_modelAndPicture_writesTheFile) {
  BuildChoices choices;
  choices.ModelRow = 1;
  ASSERT_TRUE(SaveAniFile(Out(), project_, choices).Ok());
  const QByteArray bytes = ReadFile(Out());
  ASSERT_GE(bytes.size(), 80);
  EXPECT_EQ(bytes.left(4), QByteArray("ANI\0", 4));
  // Bytes 6 to 9 hold the name, which here equals out.ani without its suffix.
  EXPECT_EQ(bytes.mid(6, 4), QByteArray("out\0", 4));
}

}  // namespace
}  // namespace mirelo
