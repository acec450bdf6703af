#pragma once

// The JSON description of an animation that `build` and `render` take and `extract` writes: the model,
// the orientation, the loop count and the used slots with their pictures and motion. The window's
// project file is such a description with the window's own optional keys: the LCD size of the mock-up,
// the current slot and the animation file the project is saved as; `build` checks and skips them.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "anifile/ani_file.h"
#include "bmp/mono_bitmap.h"
#include "document/picture_origin.h"
#include "presets/chain.h"
#include "project/animation_project.h"

namespace mirelo {

struct SlotDescription {
  int Slot = 0;     // 0 .. 19; the description numbers them 1 .. 20 as the window does
  QString Picture;  // as written in the description
  PictureSettings Settings;
  std::optional<PictureOrigin> Origin;  // "source", the window's: Source as written
  bool Disabled = false;                // "disabled": set aside, kept but neither played nor built
};

struct LcdSize {
  int Width = kMaxLcdWidth;
  int Height = kMaxLcdHeight;
  friend bool operator==(const LcdSize&, const LcdSize&) = default;
};

struct Description {
  int ModelRow = -1;  // -1 only in a project file: no model chosen yet
  bool Horizontal = false;
  std::uint8_t Times = kEndlessTimes;
  std::vector<SlotDescription> Slots;
  std::optional<LcdSize> Lcd;      // "lcd"; without it the model's LCD, or 200 x 120 without a model
  std::optional<int> CurrentSlot;  // "currentSlot", 0 .. 19 (numbered 1 .. 20); without it the first
  QString Animation;               // "animation", as written; empty when the key is absent
  std::vector<SlotGroup> Groups;   // "groups": the chains of the motion presets, for the window
};

// A description for `build` needs a model and a picture; a project file may have neither yet.
enum class DescriptionUse { Build, Project };

// What is wrong and where: `Key` is the path of the offending value, "slots[0].step[1]", or empty for the
// document as a whole.
struct DescriptionError {
  QString Key;
  QString Message;
  QString Text() const { return Key.isEmpty() ? Message : Key + QStringLiteral(": ") + Message; }
};

// Checks the document against the rules of the window's editors; pictures are not looked at here.
std::optional<Description> ParseDescription(const QByteArray& json, DescriptionError& error,
                                            DescriptionUse use = DescriptionUse::Build);

// The LCD a description gives the mock-up.
LcdSize DescribedLcd(const Description& description);

// How a slot's picture fares with the load command's check; `Path` is the picture's path made absolute.
enum class PictureProblem { None, Missing, NotRegularFile, Unreadable, Refused };
struct DescribedPicture {
  QString Path;
  BitmapCheckResult Check;
  PictureProblem Problem = PictureProblem::None;
};
DescribedPicture CheckDescribedPicture(const SlotDescription& slot, const QString& baseDir);

// The project the window would hold after loading each picture into its slot and setting its motion:
// every picture must pass the window's own bitmap check. Relative picture paths start at `baseDir`.
std::optional<AnimationProject> ToProject(const Description& description, const QString& baseDir,
                                          DescriptionError& error);

BuildChoices ToChoices(const Description& description);

// "horizontal" or "vertical", as a description and the command line's --orientation write them.
bool ParseOrientation(const QString& name, Orientation& out);

struct LoadedDescription {
  Description Desc;
  AnimationProject Project;
};

// Reads, checks and loads a description file; `error` names the file, the key and what is wrong.
std::optional<LoadedDescription> LoadDescription(const QString& path, QString& error);

// The document for a description; what ParseDescription reads back as the same description.
QByteArray WriteDescription(const Description& description);

}  // namespace mirelo
