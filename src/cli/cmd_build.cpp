/*
 * Implements the build subcommand, which turns a JSON description into an animation file.
 * BuildCommand hands out the option table, the help and a pointer to Run. Run expects arguments
 * that ParseArgs has already checked against that table; it checks the output name, loads the
 * description, makes sure the output is none of the inputs, and only then saves. A wrong command
 * line gives kExitUsage, a failed load or save gives kExitFailure.
 */
#include <QCoreApplication>

#include "cli/commands.h"
#include "document/ani_save.h"
#include "document/description.h"
#include "document/output_check.h"
#include "document/project_file.h"
#include "document/utf8.h"

namespace mirelo::cli {

namespace {

// ParseArgs knows which options exist but not which are required, so a missing -o is caught here.
// Positional[0] is there because the command asks for exactly one positional.
int Run(const ParsedArgs& args, Io io) {
  if (!args.Has(QStringLiteral("-o")))
    return UsageError(QStringLiteral("build"), QCoreApplication::translate("Cli", "-o OUT.ani is needed"), io);
  const QString output = args.Value(QStringLiteral("-o"));
  if (!IsAnimationFileName(output)) {
    return UsageError(
        QStringLiteral("build"),
        QCoreApplication::translate("Cli", "-o %1: build writes an animation file; give a name ending in .ani")
            .arg(output),
        io);
  }
  QString error;
  std::optional<LoadedDescription> loaded = LoadDescription(args.Positional[0], error);
  if (!loaded)
    return Failure(QStringLiteral("build"), QCoreApplication::translate("Cli", "%1; nothing written").arg(error), io);
  // This has to wait until the description is loaded, since only then are its picture paths known,
  // and it has to come before the save, which would replace the file.
  if (const int refused = RefuseOutputOverInput(
          QStringLiteral("build"), output, InputAt(output, DescriptionInputs(args.Positional[0], loaded->Project)), io))
    return refused;
  const SaveResult saved = SaveAniFile(output, loaded->Project, ToChoices(loaded->Desc));
  if (!saved.Ok()) return Failure(QStringLiteral("build"), output + QStringLiteral(": ") + SaveFailureText(saved), io);
  return kExitOk;
}

// "\"K10\", \"KT55\", ... in any case, or the model box's text (\"KT55(1260)\"), or the row 0 to 3".
QString ModelChoices() {
  QStringList names;
  for (int row = 0; row < kModelCount; ++row) names.push_back(u'"' + Utf8(ModelShortName(row)) + u'"');
  // The first arg call fills %1 and %2 together, the second fills %3 with the last row, one less
  // than the number of models.
  return QCoreApplication::translate("Cli", "%1 in any case, or the model box's text (\"%2\"), or the row 0 to %3")
      .arg(names.join(QStringLiteral(", ")), Utf8(AniVerPresets[1].ItemText))
      .arg(kModelCount - 1);
}

QString Help() {
  // The numbers follow the order of the arg calls below, and one call fills every place with its
  // number: kMaxTimes goes into all three %3. A value added in the middle shifts all the later
  // numbers. The limits come from the constants, so the text follows when one changes.
  return QCoreApplication::translate(
             "Cli",
             "The description is a JSON object:\n"
             "  {\"model\": \"K10\", \"orientation\": \"horizontal\", \"times\": 255,\n"
             "   \"slots\": [{\"slot\": 1, \"picture\": \"logo.bmp\", \"start\": [-50, 10], \"end\": [0, 10],\n"
             "              \"step\": [5, 0], \"delay\": 20, \"moveClear\": false, \"dispClear\": true}]}\n"
             "model        %1\n"
             "orientation  \"horizontal\" or \"vertical\"; default the model's\n"
             "times        loop count %2 to %3 (%3 loops for ever); default %3\n"
             "slot         1 to %4, each at most once\n"
             "picture      a 1-bit BMP the window admits; relative to the description's folder\n"
             "start, end   [x, y], each %5 to %6; default [0, 0]\n"
             "step         [x, y] pixels per step, each %7 to %8; default [0, 0]\n"
             "delay        hold in units of 10 ms, %9 to %10, or \"infinite\"; default %11\n"
             "moveClear    clear the LCD before each step; dispClear: before the picture; default false\n"
             "disabled     true: the slot is set aside, checked but not built; default false\n"
             "\n"
             "The output's file name gives the name field, as when the window saves it. The file is replaced\n"
             "whole or not at all; on any error nothing is written. An output name that does not end in .ani\n"
             "is refused, and so is one that is the description or one of its pictures.\n"
             "\n"
             "Options:\n"
             "  -o OUT.ani   the animation file to write\n")
      .arg(ModelChoices())
      .arg(kMinTimes)
      .arg(kMaxTimes)
      .arg(kSlotCount)
      .arg(kMinCoord)
      .arg(kMaxCoord)
      .arg(kMinStep)
      .arg(kMaxStep)
      .arg(kMinDelay)
      .arg(kMaxDelay)
      .arg(kDefaultDelay);
}

}  // namespace

// The texts are translated at the moment of this call, so the language must be set up before it.
// The values are matched to Command's fields by position.
Command BuildCommand() {
  return Command{
      QStringLiteral("build"),
      QStringLiteral("DESCRIPTION.json -o OUT.ani"),
      QCoreApplication::translate("Cli", "Write the animation file the window would save for the described project."),
      Help(),
      {{QStringLiteral("-o"), true}},
      1,
      1,
      Run};
}

}  // namespace mirelo::cli
