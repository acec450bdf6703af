// The document's file commands without a window: a whole session opened, edited through its intents,
// undone and redone, saved as a project and as an animation, and opened again from both files, which
// give the same animation bytes; and the refusals that leave the document as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "document/ani_text.h"
#include "document/editing_document.h"
#include "document/paths.h"
#include "support/files.h"
#include "support/mono_bmp.h"

namespace mirelo {
namespace {

using testing_support::Bytes;
using testing_support::ReadAll;
using testing_support::TempDir;

// The document keeps paths as Qt does, with "/" on every system.
QString Q(const std::filesystem::path& path) { return QDir::fromNativeSeparators(FromFsPath(path)); }

// Two 8 x 4 pictures in a folder, taken into slots 0 and 1 of a new document with a model chosen.
struct Files {
  TempDir dir;
  std::filesystem::path a = dir.Write("a.bmp", fixtures::MonoBmp(8, 4, [](int x, int y) { return x < 2 && y < 2; }));
  std::filesystem::path b = dir.Write("b.bmp", fixtures::MonoBmp(8, 4, [](int x, int) { return x % 2 == 0; }));

  void Fill(EditingDocument& doc) const {
    doc.SetSlotPicture(0, a, 8, 4);
    doc.SetSlotPicture(1, b, 8, 4);
    doc.SetSetting(Edit::Model, 0);
    doc.SetSetting(Edit::Delay, 7);
    doc.SetSetting(Edit::Times, 3);
  }
};

TEST(DocumentFilesTest, wholeSession_savedAndReopened_fromProjectAndAnimation_givesTheSameBytes) {
  Files f;
  EditingDocument doc;
  f.Fill(doc);
  // A stroke on the first picture, undone and redone: the pixels live in the document until saved.
  ASSERT_TRUE(doc.BeginStroke({4, 0}, Tone::Dark));
  doc.ContinueStroke({7, 0}, false);
  doc.EndStroke();
  const MonoImage edited = *doc.Pixels(0);
  doc.UndoStack().undo();
  EXPECT_FALSE(doc.Pixels(0)->IsDark(7, 0));
  doc.UndoStack().redo();
  ASSERT_TRUE(SamePixels(*doc.Pixels(0), edited));
  EXPECT_EQ(doc.SlotsWithUnsavedPictures(), std::vector<int>{0});

  // Saved as a copy: the slot takes it in a step of its own, the source file stays as it was.
  const Bytes source = ReadAll(f.a);
  const QString copy = Q(f.dir / "a-edited.bmp");
  ASSERT_TRUE(doc.SavePicture(0, copy).Ok());
  EXPECT_EQ(doc.UndoStack().undoText(), QStringLiteral("保存图片"));
  EXPECT_EQ(doc.Project().PicFile[0], ToFsPath(copy));
  EXPECT_TRUE(doc.SlotsWithUnsavedPictures().empty());
  EXPECT_EQ(ReadAll(f.a), source);

  const QString ani = Q(f.dir / "boot.ani");
  ASSERT_TRUE(doc.SaveAnimation(ani).Ok());
  EXPECT_EQ(doc.AnimationPath(), ani);
  EXPECT_EQ(doc.Name(), QStringLiteral("boot.ani"));
  EXPECT_TRUE(doc.Modified());  // no project file holds the steps yet
  const QString project = Q(f.dir / "boot.json");
  ASSERT_TRUE(doc.SaveProject(project).Ok());
  EXPECT_EQ(doc.ProjectPath(), project);
  EXPECT_EQ(doc.Name(), QStringLiteral("boot.json"));
  EXPECT_FALSE(doc.Modified());
  const Bytes aniBytes = ReadAll(ToFsPath(ani));

  // The project file gives the document back, and the same animation under the same name.
  EditingDocument fromProject;
  DescriptionError error;
  ASSERT_TRUE(fromProject.OpenProject(project, error)) << error.Text().toStdString();
  EXPECT_TRUE(SameDocument(fromProject.State(), doc.State()));
  EXPECT_EQ(fromProject.AnimationPath(), ani);
  EXPECT_FALSE(fromProject.Modified());
  EXPECT_TRUE(SamePixels(*fromProject.Pixels(0), edited));
  std::filesystem::create_directory(f.dir / "again");
  ASSERT_TRUE(fromProject.SaveAnimation(Q(f.dir / "again" / "boot.ani")).Ok());
  EXPECT_EQ(ReadAll(f.dir / "again" / "boot.ani"), aniBytes);

  // The animation file opened for editing: its pictures in a folder of their own, the same bytes saved.
  QString failure;
  const std::optional<OpenedAni> opened = OpenAniFile(ani, std::nullopt, failure);
  ASSERT_TRUE(opened) << failure.toStdString();
  EditingDocument fromAni;
  SaveResult written;
  ASSERT_TRUE(fromAni.OpenAnimation(ani, opened->Reading, Q(f.dir / "pictures"), written));
  EXPECT_EQ(fromAni.AnimationPath(), ani);
  EXPECT_TRUE(fromAni.ProjectPath().isEmpty());
  EXPECT_FALSE(fromAni.Modified());
  EXPECT_EQ(fromAni.Project().Header.Times, 3);
  EXPECT_TRUE(SamePixels(*fromAni.Pixels(0), edited));
  std::filesystem::create_directory(f.dir / "third");
  ASSERT_TRUE(fromAni.SaveAnimation(Q(f.dir / "third" / "boot.ani")).Ok());
  EXPECT_EQ(ReadAll(f.dir / "third" / "boot.ani"), aniBytes);
}

TEST(DocumentFilesTest, refusedOpen_leavesTheDocumentAsItWas) {
  Files f;
  EditingDocument doc;
  f.Fill(doc);
  const ProjectState before = doc.State();
  const int steps = doc.UndoStack().count();
  const std::filesystem::path broken = f.dir.Write("broken.json", testing_support::Text("{\"slots\": 3"));
  DescriptionError error;
  EXPECT_FALSE(doc.OpenProject(Q(broken), error));
  EXPECT_FALSE(error.Text().isEmpty());
  SaveResult written;
  AniReading nothing;
  const std::filesystem::path taken = f.dir / "taken";
  std::filesystem::create_directory(taken);
  f.dir.Write("taken/x.bmp", testing_support::Text("x"));
  EXPECT_FALSE(doc.OpenAnimation(Q(f.dir / "x.ani"), nothing, Q(taken), written));
  EXPECT_TRUE(SameDocument(doc.State(), before));
  EXPECT_EQ(doc.UndoStack().count(), steps);
  EXPECT_TRUE(doc.ProjectPath().isEmpty());
}

// A project whose picture is gone keeps that slot with its path and settings, and is not modified: saving
// it writes what it read.
TEST(DocumentFilesTest, openedProject_withAPictureGone_keepsTheSlotUnmodified) {
  Files f;
  EditingDocument doc;
  f.Fill(doc);
  const QString project = Q(f.dir / "p.json");
  ASSERT_TRUE(doc.SaveProject(project).Ok());
  std::filesystem::remove(f.b);
  EditingDocument again;
  DescriptionError error;
  const std::optional<LoadedProject> loaded = again.OpenProject(project, error);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->Failures.empty());
  EXPECT_EQ(loaded->Missing, std::vector<int>{1});
  EXPECT_FALSE(again.Project().IsSlotUsed(1));
  EXPECT_TRUE(again.Project().IsSlotMissing(1));
  EXPECT_EQ(again.Project().Settings[1], doc.Project().Settings[1]);
  EXPECT_FALSE(again.Modified());
}

struct RefusedSave {
  std::string name;
  std::function<void(EditingDocument&)> change;
  SaveOutcome outcome;
};

class RefusedSaveTest : public ::testing::TestWithParam<RefusedSave> {};

TEST_P(RefusedSaveTest, saveAnimation_refused_writesNothingAndRecordsNothing) {
  Files f;
  EditingDocument doc;
  f.Fill(doc);
  GetParam().change(doc);
  const QString ani = Q(f.dir / "boot.ani");
  EXPECT_EQ(doc.SaveAnimation(ani).Outcome, GetParam().outcome);
  EXPECT_FALSE(QFileInfo::exists(ani));
  EXPECT_TRUE(doc.AnimationPath().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Saves, RefusedSaveTest,
                         ::testing::Values(RefusedSave{"noModel",
                                                       [](EditingDocument& d) { d.SetSetting(Edit::Model, -1); },
                                                       SaveOutcome::NoModel},
                                           RefusedSave{"noPictures",
                                                       [](EditingDocument& d) {
                                                         d.ClearSlot(0);
                                                         d.ClearSlot(1);
                                                       },
                                                       SaveOutcome::NoPictures},
                                           RefusedSave{"unreadablePicture",
                                                       [](EditingDocument& d) {
                                                         testing_support::WriteAll(d.Project().PicFile[1],
                                                                                   testing_support::Text("x"));
                                                       },
                                                       SaveOutcome::InputUnreadable}),
                         [](const ::testing::TestParamInfo<RefusedSave>& info) { return info.param.name; });

// The GIF plays the unsaved pixels and leaves the document as it was; a cancelled export writes nothing.
TEST(DocumentFilesTest, exportGif_playsUnsavedPixels_cancelledWritesNothing) {
  Files f;
  EditingDocument doc;
  f.Fill(doc);
  ASSERT_TRUE(doc.Invert());
  const ProjectState before = doc.State();
  const QString gif = Q(f.dir / "boot.gif");
  const Rendering done = doc.ExportGif(gif, 1, 1, nullptr);
  ASSERT_TRUE(done.Saved.Ok());
  EXPECT_GT(done.Run.Frames, 0);
  const Bytes bytes = ReadAll(ToFsPath(gif));
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
  EXPECT_TRUE(SameDocument(doc.State(), before));

  std::filesystem::remove(ToFsPath(gif));
  const std::atomic<bool> cancelled{true};
  EXPECT_TRUE(doc.ExportGif(gif, 1, 1, &cancelled).Run.Refused);
  EXPECT_FALSE(QFileInfo::exists(gif));
}

}  // namespace
}  // namespace mirelo
