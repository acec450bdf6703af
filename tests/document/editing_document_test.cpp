// The editing document without a window: each intent changes the document as its control or command does,
// is one undo step with its text, undoes to the document before and redoes to the one after; the settings'
// steps merge within one run. Comparing two documents sees every field a step or a project file keeps.

#include "document/editing_document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <string>

#include "document/paths.h"
#include "preview/player.h"
#include "support/files.h"
#include "support/mono_bmp.h"

namespace mirelo {
namespace {

using testing_support::TempDir;

bool Corner(int x, int y) { return x < 2 && y < 2; }
QString Q(const std::filesystem::path& path) { return FromFsPath(path); }

// A document with two 8 x 4 pictures in slots 0 and 1, slot 0 current and its end at (0, 5), a model chosen,
// no step to undo.
struct Session {
  TempDir dir;
  EditingDocument doc;
  std::filesystem::path a = dir.Write("a.bmp", fixtures::MonoBmp(8, 4, Corner));
  std::filesystem::path b = dir.Write("b.bmp", fixtures::MonoBmp(8, 4, [](int, int) { return false; }));

  Session() {
    doc.SetSlotPicture(0, a, 8, 4);
    doc.SetSlotPicture(1, b, 8, 4);
    doc.SetSetting(Edit::Model, 0);
    doc.Project().Settings[1].MoveX = 3;
    doc.Project().Settings[0].SetEndY(5);
    doc.Begin({}, {}, QStringLiteral("p"));
  }
  PictureSettings& Slot(int k) { return doc.Project().Settings[k]; }
};

struct IntentCase {
  std::string name;
  std::function<void(Session&)> intent;
  std::function<bool(Session&)> after;       // the document shows the intent's effect
  std::string text;                          // the undo step's text
  std::function<void(Session&)> setup = {};  // the document before, when not the session's
};

class IntentTest : public ::testing::TestWithParam<IntentCase> {};

TEST_P(IntentTest, intent_isOneStep_undoneToBefore_redoneToAfter) {
  const IntentCase& c = GetParam();
  Session s;
  if (c.setup) c.setup(s);
  const ProjectState before = s.doc.State();
  c.intent(s);
  ASSERT_TRUE(c.after(s));
  const ProjectState after = s.doc.State();
  ASSERT_EQ(s.doc.UndoStack().count(), 1);
  EXPECT_EQ(s.doc.UndoStack().undoText(), QString::fromUtf8(c.text));
  EXPECT_TRUE(s.doc.Modified());
  s.doc.UndoStack().undo();
  EXPECT_TRUE(s.doc.State() == before);
  EXPECT_FALSE(s.doc.Modified());
  s.doc.UndoStack().redo();
  EXPECT_TRUE(s.doc.State() == after);
  EXPECT_TRUE(c.after(s));
}

INSTANTIATE_TEST_SUITE_P(
    Intents, IntentTest,
    ::testing::Values(
        IntentCase{"loadPicture", [](Session& s) { s.doc.SetSlotPicture(2, s.a, 8, 4); },
                   [](Session& s) { return s.doc.Project().PicFile[2] == s.a; }, "载入图片"},
        IntentCase{"loadPictures_intoConsecutiveSlots_currentMovesOn",
                   [](Session& s) {
                     s.doc.LoadPictures(3, {PictureLoad(Q(s.a)), PictureLoad(Q(s.b))});
                   },
                   [](Session& s) {
                     return s.doc.Project().PicFile[3] == s.a && s.doc.Project().PicFile[4] == s.b &&
                            s.doc.Project().CurrentPic == 5;
                   },
                   "载入图片"},
        IntentCase{"loadPictures_lastSlotTakesOneAndStaysCurrent",
                   [](Session& s) {
                     s.doc.LoadPictures(kSlotCount - 1, {PictureLoad(Q(s.a)), PictureLoad(Q(s.b))});
                   },
                   [](Session& s) {
                     return s.doc.Project().PicFile[kSlotCount - 1] == s.a &&
                            s.doc.Project().CurrentPic == kSlotCount - 1;
                   },
                   "载入图片"},
        IntentCase{"importFrames_keepTheirHoldAndStandStill",
                   [](Session& s) {
                     PictureLoad frame(Q(s.b));
                     frame.Delay = 40;
                     frame.Still = true;
                     s.doc.LoadPictures(0, {frame}, Edit::ImportFrames);
                   },
                   [](Session& s) {
                     return s.doc.Project().PicFile[0] == s.b && s.Slot(0).Delay() == 40 && s.Slot(0).EndYValue() == 0;
                   },
                   "导入图片"},
        IntentCase{"textPicture_writtenAndLoaded_currentMovesOn",
                   [](Session& s) { ASSERT_TRUE(s.doc.AddPicture(Q(s.dir / "text.bmp"), *s.doc.Pixels(1)).Ok()); },
                   [](Session& s) {
                     return s.doc.Project().PicFile[0] == s.dir / "text.bmp" && s.doc.Project().CurrentPic == 1;
                   },
                   "载入图片"},
        IntentCase{"newPicture_madeHere",
                   [](Session& s) { ASSERT_TRUE(s.doc.NewPicture(Q(s.dir / "new.bmp"), *BlankPicture(8, 4)).Ok()); },
                   [](Session& s) {
                     return s.doc.Project().PicFile[0] == s.dir / "new.bmp" &&
                            s.doc.Edits().MadeHere(s.dir / "new.bmp");
                   },
                   "新建图片"},
        IntentCase{"reset", [](Session& s) { s.doc.Reset(); },
                   [](Session& s) {
                     return !s.doc.Project().IsSlotUsed(0) && !s.doc.Project().IsSlotUsed(1) && s.Slot(1).MoveX == 0 &&
                            s.doc.Project().CurrentPic == 0;
                   },
                   "复位"},
        IntentCase{"clearSlot", [](Session& s) { s.doc.ClearSlot(1); },
                   [](Session& s) { return !s.doc.Project().IsSlotUsed(1) && s.Slot(1).MoveX == 0; }, "清空位置"},
        IntentCase{"swapSlots_currentFollows", [](Session& s) { s.doc.SwapSlots(1, 0); },
                   [](Session& s) {
                     return s.doc.Project().PicFile[0] == s.b && s.Slot(0).MoveX == 3 &&
                            s.doc.Project().CurrentPic == 0;
                   },
                   "交换位置"},
        IntentCase{"setSlotAside_keepsPictureAndSettings", [](Session& s) { s.doc.SetSlotAside(1, true); },
                   [](Session& s) {
                     const AnimationProject& p = s.doc.Project();
                     return p.SetAside[1] && p.IsSlotUsed(1) && !p.IsSlotPlayed(1) && s.Slot(1).MoveX == 3 &&
                            NextUsedSlot(p, 1) == kSlotCount;
                   },
                   "停用位置"},
        IntentCase{"bringSlotBack", [](Session& s) { s.doc.SetSlotAside(1, false); },
                   [](Session& s) { return s.doc.Project().IsSlotPlayed(1); }, "启用位置",
                   [](Session& s) { s.doc.Project().SetAside[1] = true; }},
        IntentCase{"moveSlot_othersShift_currentFollows", [](Session& s) { s.doc.MoveSlot(0, 2); },
                   [](Session& s) {
                     const AnimationProject& p = s.doc.Project();
                     return p.PicFile[0] == s.b && p.PicFile[1].empty() && p.PicFile[2] == s.a && p.SetAside[2] &&
                            !p.SetAside[0] && s.Slot(2).EndYValue() == 5 && s.Slot(0).MoveX == 3 && p.CurrentPic == 2;
                   },
                   "移动位置", [](Session& s) { s.doc.Project().SetAside[0] = true; }},
        IntentCase{"insertSlot_followingMoveDown", [](Session& s) { ASSERT_TRUE(s.doc.InsertSlot(1)); },
                   [](Session& s) {
                     const AnimationProject& p = s.doc.Project();
                     return p.PicFile[0] == s.a && p.PicFile[1].empty() && p.PicFile[2] == s.b &&
                            s.Slot(2).MoveX == 3 && p.CurrentPic == 1;
                   },
                   "插入空位置"},
        IntentCase{"removeSlot_followingMoveUp", [](Session& s) { s.doc.RemoveSlot(0); },
                   [](Session& s) {
                     const AnimationProject& p = s.doc.Project();
                     return p.PicFile[0] == s.b && p.PicFile[1].empty() && s.Slot(0).MoveX == 3 && p.CurrentPic == 0;
                   },
                   "删除位置"},
        IntentCase{"fitRun_holdsScaled",
                   [](Session& s) {
                     // The 100 ms start and slot 1's 200 ms hold (the last one is not held): 300 ms; 500 wanted.
                     const RunFit fit = s.doc.FitRun(500);
                     ASSERT_TRUE(fit.Met());
                   },
                   [](Session& s) { return s.Slot(0).Delay() == 40 && s.Slot(1).Delay() == 20; }, "调整总时长",
                   [](Session& s) {
                     s.doc.Project().Header.Times = 1;
                     s.Slot(0).SetEndY(0);
                   }},
        IntentCase{"setSettingOfSlots_everySlotInOneStep",
                   [](Session& s) {
                     s.doc.SetSettingOfSlots(Edit::Delay, 7, {0, 1, 5});
                   },
                   [](Session& s) {
                     return s.Slot(0).Delay() == 7 && s.Slot(1).Delay() == 7 && s.Slot(5).Delay() == 7 &&
                            s.Slot(2).Delay() == kDefaultDelay;
                   },
                   "修改所选位置"},
        IntentCase{"pasteMotion",
                   [](Session& s) {
                     s.doc.CopyMotion(1);
                     s.doc.PasteMotion(0);
                   },
                   [](Session& s) { return s.Slot(0).MoveX == 3; }, "粘贴运动"},
        IntentCase{"startMovesTheEnd", [](Session& s) { s.doc.SetSetting(Edit::StartX, -7); },
                   [](Session& s) { return s.Slot(0).StartXValue() == -7 && s.Slot(0).EndXValue() == -7; }, "移动起点"},
        IntentCase{"endAlone", [](Session& s) { s.doc.SetSetting(Edit::EndY, 9); },
                   [](Session& s) { return s.Slot(0).EndYValue() == 9 && s.Slot(0).StartYValue() == 0; }, "移动终点"},
        IntentCase{"loopCount", [](Session& s) { s.doc.SetSetting(Edit::Times, 4); },
                   [](Session& s) { return s.doc.Project().Header.Times == 4; }, "修改循环次数"},
        IntentCase{"holdForEver", [](Session& s) { s.doc.SetSetting(Edit::AlwaysDelay, 1); },
                   [](Session& s) { return s.Slot(0).Delay() == kEndlessDelay; }, "修改延时"},
        IntentCase{"modelTakesItsLcd", [](Session& s) { s.doc.SetSetting(Edit::Model, 1); },
                   [](Session& s) {
                     return s.doc.ModelRow() == 1 && s.doc.Project().LcdWidth == AniVerPresets[1].LcdWidth &&
                            s.doc.Horizontal() == AniVerPresets[1].Horizontal;
                   },
                   "选择机型"},
        IntentCase{"orientation", [](Session& s) { s.doc.SetSetting(Edit::Orientation, s.doc.Horizontal() ? 0 : 1); },
                   [](Session& s) { return s.doc.Horizontal() != AniVerPresets[0].Horizontal; }, "修改方向"},
        IntentCase{"dragTheStart_endFollowsOnTheAxisItLeft",
                   [](Session& s) {
                     s.doc.BeginMove();
                     s.doc.Move(true, 3, 0, false);
                     s.doc.Move(true, 6, 0, false);
                     s.doc.EndMove();
                   },
                   [](Session& s) {
                     return s.Slot(0).StartXValue() == 6 && s.Slot(0).EndXValue() == 6 && s.Slot(0).EndYValue() == 5;
                   },
                   "移动起点"},
        IntentCase{"dragTheStartAlone_endStays",
                   [](Session& s) {
                     s.doc.BeginMove();
                     s.doc.Move(true, 400, -2, true);
                     s.doc.EndMove();
                   },
                   [](Session& s) {
                     return s.Slot(0).StartXValue() == kMaxCoord && s.Slot(0).StartYValue() == -2 &&
                            s.Slot(0).EndXValue() == 0 && s.Slot(0).EndYValue() == 5;
                   },
                   "移动起点"},
        IntentCase{"dragTheEnd",
                   [](Session& s) {
                     s.doc.BeginMove();
                     s.doc.Move(false, -1, 2, false);
                     s.doc.EndMove();
                   },
                   [](Session& s) { return s.Slot(0).EndXValue() == -1 && s.Slot(0).EndYValue() == 7; }, "移动终点"}),
    [](const ::testing::TestParamInfo<IntentCase>& info) { return info.param.name; });

struct PixelCase {
  std::string name;
  std::function<void(EditingDocument&)> intent;
  std::function<bool(const MonoImage&)> after;
  std::string text;
};

class PixelIntentTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelIntentTest, pixelIntent_editsTheSlotsPixels_inMemory_oneStep) {
  const PixelCase& c = GetParam();
  Session s;
  const MonoImage before = *s.doc.Pixels(0);
  c.intent(s.doc);
  const std::optional<MonoImage> edited = s.doc.Pixels(0);
  ASSERT_TRUE(edited);
  EXPECT_TRUE(c.after(*edited));
  EXPECT_EQ(s.doc.SlotsWithUnsavedPictures(), std::vector<int>{0});
  EXPECT_EQ(s.doc.UndoStack().undoText(), QString::fromUtf8(c.text));
  EXPECT_TRUE(s.doc.Modified());
  // The file is as it was: the edit lives in the document until the picture is saved.
  MonoImage onDisk;
  ASSERT_EQ(ReadMonoPixels(s.a, 8, 4, onDisk), PixelRead::Ok);
  EXPECT_TRUE(SamePixels(onDisk, before));
  s.doc.UndoStack().undo();
  EXPECT_TRUE(SamePixels(*s.doc.Pixels(0), before));
  EXPECT_FALSE(s.doc.Modified());
  s.doc.UndoStack().redo();
  EXPECT_TRUE(SamePixels(*s.doc.Pixels(0), *edited));
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, PixelIntentTest,
    ::testing::Values(PixelCase{"pencil",
                                [](EditingDocument& d) {
                                  ASSERT_TRUE(d.BeginStroke({4, 0}, Tone::Dark));
                                  d.ContinueStroke({7, 0}, false);
                                  d.EndStroke();
                                },
                                [](const MonoImage& p) { return p.IsDark(4, 0) && p.IsDark(7, 0) && !p.IsDark(4, 1); },
                                "铅笔"},
                      PixelCase{"fill",
                                [](EditingDocument& d) {
                                  ASSERT_TRUE(d.Fill({5, 3}, Tone::Dark));
                                },
                                [](const MonoImage& p) { return p.IsDark(5, 3) && p.IsDark(7, 0) && p.IsDark(0, 0); },
                                "填充"},
                      PixelCase{"invert", [](EditingDocument& d) { ASSERT_TRUE(d.Invert()); },
                                [](const MonoImage& p) { return !p.IsDark(0, 0) && p.IsDark(7, 3); }, "反色"},
                      PixelCase{"clearPicture", [](EditingDocument& d) { ASSERT_TRUE(d.ClearPicture()); },
                                [](const MonoImage& p) { return !p.IsDark(0, 0) && !p.IsDark(1, 1); }, "清除图片"}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

// A file the load command refuses stops the loading there: the pictures before it are one step.
TEST(EditingDocumentTest, loadPictures_refusedFile_stopsThere_oneStepOfThoseBefore) {
  Session s;
  const std::filesystem::path text = s.dir.Write("notes.bmp", testing_support::Text("BM not a picture"));
  const LoadedPictures loaded = s.doc.LoadPictures(5, {PictureLoad(Q(s.a)), PictureLoad(Q(text)), PictureLoad(Q(s.b))});
  EXPECT_EQ(loaded.Loaded, 1);
  EXPECT_NE(loaded.Refused, BitmapCheck::Accepted);
  EXPECT_EQ(s.doc.Project().PicFile[5], s.a);
  EXPECT_FALSE(s.doc.Project().IsSlotUsed(6));
  EXPECT_EQ(s.doc.Project().CurrentPic, 6);
  EXPECT_EQ(s.doc.UndoStack().count(), 1);
}

// A slot's unsaved pixels and its missing picture belong to its file, so they go where the slot goes, and
// so does the record of where its picture came from.
TEST(EditingDocumentTest, slotOrder_unsavedPixelsAndMissingPictures_travelWithTheirSlots) {
  Session s;
  ASSERT_TRUE(s.doc.Invert());  // slot 0's picture, in memory only
  const std::vector<std::uint8_t> edited = s.doc.Pixels(0)->Rows;
  s.doc.Project().PicFile[2] = s.dir / "gone.bmp";  // missing: kept with its settings
  s.doc.Project().Settings[2].MoveY = 9;
  ProjectState made = s.doc.State();
  made.Origins[0] = PictureOrigin{};
  made.Origins[0]->Source = QStringLiteral("/photos/a.png");
  s.doc.Take(made);
  s.doc.MoveSlot(0, 3);  // b, gone, -, a
  ASSERT_TRUE(s.doc.Origin(3));
  EXPECT_EQ(s.doc.Origin(3)->Source, QStringLiteral("/photos/a.png"));
  EXPECT_FALSE(s.doc.Origin(0));
  EXPECT_EQ(s.doc.Pixels(3)->Rows, edited);
  EXPECT_EQ(s.doc.SlotsWithUnsavedPictures(), std::vector<int>{3});
  EXPECT_EQ(s.doc.MissingSlots(), std::vector<int>{1});
  EXPECT_EQ(s.Slot(1).MoveY, 9);
  s.doc.RemoveSlot(0);  // gone, -, a
  EXPECT_TRUE(s.doc.Origin(2));
  EXPECT_EQ(s.doc.MissingSlots(), std::vector<int>{0});
  EXPECT_EQ(s.doc.SlotsWithUnsavedPictures(), std::vector<int>{2});
  EXPECT_EQ(s.doc.Pixels(2)->Rows, edited);
  s.doc.UndoStack().undo();
  s.doc.UndoStack().undo();
  EXPECT_EQ(s.doc.SlotsWithUnsavedPictures(), std::vector<int>{0});
  EXPECT_EQ(s.doc.Pixels(0)->Rows, edited);
  EXPECT_EQ(s.doc.MissingSlots(), std::vector<int>{2});
}

// A picture loaded into a slot set aside is one to play: the slot comes back with it.
TEST(EditingDocumentTest, loadPictures_intoASlotSetAside_bringsItBack) {
  Session s;
  s.doc.SetSlotAside(1, true);
  ASSERT_EQ(s.doc.LoadPictures(1, {PictureLoad(Q(s.a))}).Loaded, 1);
  EXPECT_TRUE(s.doc.Project().IsSlotPlayed(1));
  s.doc.UndoStack().undo();
  EXPECT_TRUE(s.doc.Project().SetAside[1]);
  EXPECT_EQ(s.doc.Project().PicFile[1], s.b);
}

// A motion preset's group goes with its slots when others are inserted or removed before it; one that
// loses a slot of its chain is a group no more.
TEST(EditingDocumentTest, slotOrder_presetGroupMovesWithItsSlots_brokenChainIsNoGroup) {
  Session s;
  ProjectState chained = s.doc.State();
  for (int k : {2, 3}) chained.Project.SetSlotPicture(k, s.a, 8, 4);
  chained.Groups.push_back(SlotGroup{2, 2});
  s.doc.Take(chained);
  s.doc.InsertSlot(0);
  ASSERT_EQ(s.doc.State().Groups.size(), 1u);
  EXPECT_EQ(s.doc.State().Groups[0].First, 3);
  s.doc.RemoveSlot(1);
  ASSERT_EQ(s.doc.State().Groups.size(), 1u);
  EXPECT_EQ(s.doc.State().Groups[0].First, 2);
  s.doc.MoveSlot(3, 6);
  EXPECT_TRUE(s.doc.State().Groups.empty());
  s.doc.UndoStack().undo();
  ASSERT_EQ(s.doc.State().Groups.size(), 1u);
  EXPECT_EQ(s.doc.State().Groups[0].First, 2);
}

// Twenty slots with the last one taken: an insert would push it out, so it is refused and nothing changes.
TEST(EditingDocumentTest, insertSlot_lastSlotTaken_refusedWithoutAStep) {
  Session s;
  s.doc.SetSlotPicture(kSlotCount - 1, s.a, 8, 4);
  const int steps = s.doc.UndoStack().count();
  const ProjectState before = s.doc.State();
  EXPECT_FALSE(s.doc.InsertSlot(0));
  EXPECT_EQ(s.doc.UndoStack().count(), steps);
  EXPECT_TRUE(s.doc.State() == before);
}

// A fit that the run refuses (it never ends) changes nothing and leaves no step.
TEST(EditingDocumentTest, fitRun_refused_noStep) {
  Session s;
  s.Slot(1).SetEndX(5);
  s.Slot(1).MoveX = 2;  // overshoots for ever
  const ProjectState before = s.doc.State();
  EXPECT_EQ(s.doc.FitRun(5000).Refusal, FitRefusal::NeverArrives);
  EXPECT_EQ(s.doc.UndoStack().count(), 0);
  EXPECT_TRUE(s.doc.State() == before);
}

TEST(EditingDocumentTest, pixelIntents_onAnEmptySlot_changeNothing) {
  Session s;
  s.doc.Project().CurrentPic = 5;
  EXPECT_FALSE(s.doc.BeginStroke({0, 0}, Tone::Dark));
  EXPECT_FALSE(s.doc.Invert());
  EXPECT_FALSE(s.doc.Pixels(5));
  EXPECT_EQ(s.doc.UndoStack().count(), 0);
}

// Pictures that moved are looked for by name where the user points, a folder or a file in it: the ones
// found there that the load command takes come back with their settings, in one step; the others stay missing.
TEST(EditingDocumentTest, locateMissingPictures_foundByNameInTheFolder_oneStep) {
  for (const bool pointAtAFile : {false, true}) {
    SCOPED_TRACE(pointAtAFile ? "a file" : "a folder");
    Session s;
    s.doc.Project().SetSlotPicture(2, s.dir / "old" / "c.bmp", 8, 4);
    s.doc.Project().Settings[2].MoveY = 6;
    s.doc.Project().SetSlotPicture(3, s.dir / "old" / "d.bmp", 8, 4);
    s.doc.Begin({}, {}, QStringLiteral("p"));
    EXPECT_EQ(s.doc.MissingSlots(), (std::vector<int>{2, 3}));
    std::filesystem::create_directories(s.dir / "new");
    const std::filesystem::path c = s.dir.Write("new/c.bmp", fixtures::MonoBmp(5, 3, Corner));
    s.dir.Write("new/d.bmp", testing_support::Text("not a bmp"));
    const QString place = FromFsPath(pointAtAFile ? c : s.dir / "new");

    EXPECT_EQ(s.doc.LocateMissingPictures(place), std::vector<int>{2});
    EXPECT_EQ(s.doc.Project().PicFile[2], c);
    EXPECT_EQ(s.doc.Project().PicSize[2].Width, 5);
    EXPECT_EQ(s.doc.Project().PicSize[2].Height, 3);
    EXPECT_EQ(s.Slot(2).MoveY, 6);
    EXPECT_EQ(s.doc.MissingSlots(), std::vector<int>{3});
    ASSERT_EQ(s.doc.UndoStack().count(), 1);
    EXPECT_EQ(s.doc.UndoStack().undoText(), QStringLiteral("定位缺失的图片"));
    s.doc.UndoStack().undo();
    EXPECT_EQ(s.doc.MissingSlots(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(s.doc.Modified());
  }
}

// Saving the animation under another name than the project file records makes the document differ from
// that file; a project without a file takes the animation's name instead.
TEST(EditingDocumentTest, recordAnimation_newName_modifiesAFiledProjectAndNamesAnUnfiledOne) {
  EditingDocument filed;
  filed.Begin(QStringLiteral("/p/boot.json"), QStringLiteral("/p/boot.ani"), QStringLiteral("boot.json"));
  filed.RecordAnimation(QStringLiteral("/p/boot.ani"));
  EXPECT_FALSE(filed.Modified());
  filed.RecordAnimation(QStringLiteral("/p/other.ani"));
  EXPECT_TRUE(filed.Modified());
  EXPECT_EQ(filed.AnimationPath(), QStringLiteral("/p/other.ani"));
  EXPECT_EQ(filed.Name(), QStringLiteral("boot.json"));

  EditingDocument unfiled;
  unfiled.Begin({}, {}, QStringLiteral("untitled"));
  unfiled.RecordAnimation(QStringLiteral("/p/logo.ani"));
  EXPECT_FALSE(unfiled.Modified());
  EXPECT_EQ(unfiled.Name(), QStringLiteral("logo.ani"));
}

// A bar dragged or a key held: one step while the run lasts, a new step after a new press.
TEST(EditingDocumentTest, settingSteps_mergeWithinARun_notAcrossRunsOrSettings) {
  Session s;
  s.doc.SetSetting(Edit::EndX, 1);
  s.doc.SetSetting(Edit::EndX, 2);
  s.doc.SetSetting(Edit::EndX, 3);
  EXPECT_EQ(s.doc.UndoStack().count(), 1);
  s.doc.SetSetting(Edit::MoveX, 2);  // another setting
  EXPECT_EQ(s.doc.UndoStack().count(), 2);
  s.doc.NewRun();
  s.doc.SetSetting(Edit::MoveX, 4);  // the same setting after a new press
  EXPECT_EQ(s.doc.UndoStack().count(), 3);
  s.doc.UndoStack().undo();
  EXPECT_EQ(s.Slot(0).MoveX, 2);
  s.doc.UndoStack().undo();
  s.doc.UndoStack().undo();
  EXPECT_EQ(s.Slot(0).EndXValue(), 0);
}

TEST(EditingDocumentTest, settingDraggedAwayAndBack_isNoStep) {
  Session s;
  s.doc.SetSetting(Edit::Delay, 40);
  s.doc.SetSetting(Edit::Delay, kDefaultDelay);
  EXPECT_FALSE(s.doc.UndoStack().canUndo());
  EXPECT_FALSE(s.doc.Modified());
}

// An intent the window wraps in a step of its own joins it, named by the intent.
TEST(EditingDocumentTest, nestedSteps_areOneStep_namedByTheFirstNamedIntent) {
  Session s;
  s.doc.BeginStep(Edit::Command);
  s.doc.SetSlotPicture(4, s.a, 8, 4);
  s.doc.SetSlotPicture(5, s.b, 8, 4);
  s.doc.Project().CurrentPic = 6;
  s.doc.EndStep();
  ASSERT_EQ(s.doc.UndoStack().count(), 1);
  EXPECT_EQ(s.doc.UndoStack().undoText(), QStringLiteral("载入图片"));
  s.doc.UndoStack().undo();
  EXPECT_FALSE(s.doc.Project().IsSlotUsed(4));
  EXPECT_EQ(s.doc.Project().CurrentPic, 0);
}

// A whole session: pictures in, settings, a swap, a touch-up, undone to the start and redone to the end.
TEST(EditingDocumentTest, wholeSession_undoneToTheStart_redoneToTheEnd) {
  Session s;
  const ProjectState start = s.doc.State();
  s.doc.SetSlotPicture(2, s.a, 8, 4);
  s.doc.SetSetting(Edit::StartX, 12);
  s.doc.NewRun();
  s.doc.SetSetting(Edit::MoveX, 1);
  s.doc.SwapSlots(0, 2);
  s.doc.Project().CurrentPic = 1;
  ASSERT_TRUE(s.doc.Invert());
  const ProjectState end = s.doc.State();
  const MonoImage inverted = *s.doc.Pixels(1);
  while (s.doc.UndoStack().canUndo()) s.doc.UndoStack().undo();
  EXPECT_TRUE(s.doc.State() == start);
  EXPECT_FALSE(s.doc.Modified());
  while (s.doc.UndoStack().canRedo()) s.doc.UndoStack().redo();
  EXPECT_TRUE(s.doc.State() == end);
  EXPECT_TRUE(SamePixels(*s.doc.Pixels(1), inverted));
}

// Every field a step or a project file keeps, changed in turn: the comparison sees each one; the
// player's run-time fields, kept beside the document, it does not.
struct FieldCase {
  std::string name;
  std::function<void(ProjectState&, PlayRun&)> change;
  bool seen;
};

class SameDocumentTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SameDocumentTest, fieldChanged_isSeenByTheComparison_unlessThePlayersOwn) {
  ProjectState a;
  a.Project.SetSlotPicture(0, "a.bmp", 8, 4);
  ProjectState b = a;
  PlayRun run;
  GetParam().change(b, run);
  EXPECT_EQ(a == b, !GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SameDocumentTest,
    ::testing::Values(
        FieldCase{"modelRow", [](ProjectState& s, PlayRun&) { s.ModelRow = 2; }, true},
        FieldCase{"orientation", [](ProjectState& s, PlayRun&) { s.Horizontal = !s.Horizontal; }, true},
        FieldCase{"pictureFile", [](ProjectState& s, PlayRun&) { s.Project.PicFile[3] = "c.bmp"; }, true},
        FieldCase{"pictureWidth", [](ProjectState& s, PlayRun&) { s.Project.PicSize[0].Width = 9; }, true},
        FieldCase{"pictureHeight", [](ProjectState& s, PlayRun&) { s.Project.PicSize[0].Height = 9; }, true},
        FieldCase{"settings", [](ProjectState& s, PlayRun&) { s.Project.Settings[19].DispClear = 1; }, true},
        FieldCase{"reservedByte", [](ProjectState& s, PlayRun&) { s.Project.Settings[0].Reserved2 = 1; }, true},
        FieldCase{"loopCount", [](ProjectState& s, PlayRun&) { s.Project.Header.Times = 7; }, true},
        FieldCase{"lcdWidth", [](ProjectState& s, PlayRun&) { s.Project.LcdWidth = 1; }, true},
        FieldCase{"lcdHeight", [](ProjectState& s, PlayRun&) { s.Project.LcdHeight = 1; }, true},
        FieldCase{"currentSlot", [](ProjectState& s, PlayRun&) { s.Project.CurrentPic = 4; }, true},
        FieldCase{"setAside", [](ProjectState& s, PlayRun&) { s.Project.SetAside[0] = true; }, true},
        // Saving no longer fills the document's header, so whatever lies in it is the document's.
        FieldCase{"picCountOfTheHeader", [](ProjectState& s, PlayRun&) { s.Project.Header.PicCount = 9; }, true},
        FieldCase{"playersPlaying", [](ProjectState&, PlayRun& r) { r.Playing = 1; }, false},
        FieldCase{"playersRestart", [](ProjectState&, PlayRun& r) { r.Restart = 1; }, false},
        FieldCase{"playersIndex", [](ProjectState&, PlayRun& r) { r.PlayIndex = 3; }, false},
        FieldCase{"playersLoops", [](ProjectState&, PlayRun& r) { r.PlayedLoops = 2; }, false}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

}  // namespace
}  // namespace mirelo

// The save dialogs start where the user is: the document's own file, else one named after the other file
// beside it, else a new name beside the last picture.
TEST(EditingDocumentTest, proposedSavePaths_followTheDocumentsFilesThenTheLastPicture) {
  struct Case {
    const char* name;
    const char* project;
    const char* animation;
    const char* picture;  // in slot 3, slot 1 holding /first/a.bmp when set
    const char* ani;
    const char* json;
  };
  const Case cases[] = {
      {"both files", "/p/boot.json", "/q/other.ani", "", "/q/other.ani", "/p/boot.json"},
      {"project only", "/p/boot.json", "", "", "/p/boot.ani", "/p/boot.json"},
      {"animation only", "", "/q/logo.ani", "", "/q/logo.ani", "/q/logo.json"},
      {"pictures only", "", "", "/pics/b.bmp", "/pics/noname.ani", "/pics/noname.json"},
      {"nothing", "", "", "", "noname.ani", "noname.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mirelo::EditingDocument doc;
    doc.Begin(QString::fromUtf8(c.project), QString::fromUtf8(c.animation), QStringLiteral("x"));
    // An absolute name the way the system spells it: "/p" is "C:/p" on Windows.
    const auto spelled = [](const QString& path) {
      return QDir::isAbsolutePath(path) ? QFileInfo(path).absoluteFilePath() : path;
    };
    if (*c.picture) {
      doc.Project().PicFile[1] = mirelo::ToFsPath(spelled(QStringLiteral("/first/a.bmp")));
      doc.Project().PicFile[3] = mirelo::ToFsPath(spelled(QString::fromUtf8(c.picture)));
    }
    EXPECT_EQ(spelled(doc.ProposedAnimationPath()), spelled(QString::fromUtf8(c.ani)));
    EXPECT_EQ(spelled(doc.ProposedProjectPath()), spelled(QString::fromUtf8(c.json)));
  }
}
