#pragma once

// The JSON description of an animation that `build` and `render` take and `extract` writes: the model,
// the orientation, the loop count and the used slots with their pictures and motion.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "anifile/ani_file.h"
#include "project/animation_project.h"

namespace mirelo {

struct SlotDescription {
  int Slot = 0;     // 0 .. 19; the description numbers them 1 .. 20 as the window does
  QString Picture;  // as written in the description
  PictureSettings Settings;
};

struct Description {
  int ModelRow = -1;
  bool Horizontal = false;
  std::uint8_t Times = kEndlessTimes;
  std::vector<SlotDescription> Slots;
};

// What is wrong and where: `Key` is the path of the offending value, "slots[0].step[1]", or empty for the
// document as a whole.
struct DescriptionError {
  QString Key;
  QString Message;
  QString Text() const { return Key.isEmpty() ? Message : Key + QStringLiteral(": ") + Message; }
};

// Checks the document against the rules of the window's editors; pictures are not looked at here.
std::optional<Description> ParseDescription(const QByteArray& json, DescriptionError& error);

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
