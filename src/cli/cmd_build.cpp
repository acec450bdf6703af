#include "app/ani_save.h"
#include "cli/commands.h"
#include "cli/description.h"

namespace mirelo::cli {

namespace {

// The window's own reason first, as it would show it, then what it means here.
QString OutcomeText(SaveOutcome outcome) {
  switch (outcome) {
    case SaveOutcome::Saved:
      break;
    case SaveOutcome::NoPictures:
      return SaveOutcomeMessage(outcome) + QStringLiteral(" (no picture file is left to save)");
    case SaveOutcome::CannotCreate:
      return SaveOutcomeMessage(outcome) + QStringLiteral(" (the output file cannot be created)");
    case SaveOutcome::InputUnreadable:
      return SaveOutcomeMessage(outcome) + QStringLiteral(" (a picture could no longer be read)");
    case SaveOutcome::WriteFailed:
      return SaveOutcomeMessage(outcome) + QStringLiteral(" (writing the output file failed)");
  }
  return {};
}

int Run(const ParsedArgs& args, Io io) {
  if (!args.Has(QStringLiteral("-o")))
    return UsageError(QStringLiteral("build"), QStringLiteral("-o OUT.ani is needed"), io);
  const QString output = args.Value(QStringLiteral("-o"));
  QString error;
  std::optional<LoadedDescription> loaded = LoadDescription(args.Positional[0], error);
  if (!loaded) return Failure(QStringLiteral("build"), error + QStringLiteral("; nothing written"), io);
  const SaveOutcome outcome = SaveAniFile(output, loaded->Project, ToChoices(loaded->Desc));
  if (outcome != SaveOutcome::Saved) {
    return Failure(QStringLiteral("build"), output + QStringLiteral(": ") + OutcomeText(outcome), io);
  }
  return kExitOk;
}

}  // namespace

const Command& BuildCommand() {
  static const Command command{
      QStringLiteral("build"),
      QStringLiteral("DESCRIPTION.json -o OUT.ani"),
      QStringLiteral("Write the animation file the window would save for the described project."),
      QStringLiteral("The description is a JSON object:\n"
                     "  {\"model\": \"K10\", \"orientation\": \"horizontal\", \"times\": 255,\n"
                     "   \"slots\": [{\"slot\": 1, \"picture\": \"logo.bmp\", \"start\": [-50, 10], \"end\": [0, 10],\n"
                     "              \"step\": [5, 0], \"delay\": 20, \"moveClear\": false, \"dispClear\": true}]}\n"
                     "model        \"K10\", \"KT55(1260)\", \"K40(1430, 1570)\", \"K90(1690)\", or the row 0 to 3\n"
                     "orientation  \"horizontal\" or \"vertical\"; default the model's\n"
                     "times        loop count 1 to 255 (255 loops for ever); default 255\n"
                     "slot         1 to 20, each at most once\n"
                     "picture      a 1-bit BMP the window admits; relative to the description's folder\n"
                     "start, end   [x, y], each -250 to 250; default [0, 0]\n"
                     "step         [x, y] pixels per step, each 0 to 32; default [0, 0]\n"
                     "delay        hold in units of 10 ms, 0 to 1000, or \"infinite\"; default 20\n"
                     "moveClear    clear the LCD before each step; dispClear: before the picture; default false\n"
                     "\n"
                     "The output's file name gives the name field, as when the window saves it. The file is replaced\n"
                     "whole or not at all; on any error nothing is written.\n"
                     "\n"
                     "Options:\n"
                     "  -o OUT.ani   the animation file to write\n"),
      {{QStringLiteral("-o"), true}},
      1,
      1,
      Run};
  return command;
}

}  // namespace mirelo::cli
