/*
 * Turns one animation file into a folder of BMP pictures plus a description.json. Run opens the
 * file, lets RecoverDescription turn the reading into a description with its pictures, and checks
 * that no output would land on the input before anything is written. The pictures and the JSON
 * then go through one AtomicFolder, and the summary is printed only after its commit.
 * ExtractCommand packs Run with its synopsis, help and option table for the dispatcher.
 */
#include <QCoreApplication>
#include <QDir>

#include "bmp/bmp_writer.h"
#include "cli/commands.h"
#include "document/ani_description.h"
#include "document/ani_text.h"
#include "document/atomic_folder.h"
#include "document/output_check.h"

namespace mirelo::cli {

namespace {

const QString kCommand = QStringLiteral("extract");

int Run(const ParsedArgs& args, Io io) {
  if (!args.Has(QStringLiteral("-o")))
    return UsageError(kCommand, QCoreApplication::translate("Cli", "-o DIR is needed"), io);
  std::optional<Orientation> forced;
  if (!ParseOrientationOption(kCommand, args, forced, io)) return kExitUsage;
  const QString path = args.Positional[0];
  const QString dir = args.Value(QStringLiteral("-o"));
  QString error;
  const std::optional<OpenedAni> opened = OpenAniFile(path, forced, error);
  if (!opened) return Failure(kCommand, error, io);
  const AniReading& reading = opened->Reading;
  const Recovered recovered = RecoverDescription(reading);
  // These are the names this run would write into DIR. The overwrite check needs them before the
  // folder is opened, so they are collected from the description and not in the writing loop.
  QStringList names{QStringLiteral("description.json")};
  for (const auto& slot : recovered.Desc.Slots) names.push_back(slot.Picture);
  const std::optional<QString> replaced =
      InputInFolder(dir, {path}, [&](const QString& name) { return names.contains(name); });
  // A non-zero result is itself the exit code; zero means that no input is in the way.
  if (const int refused = RefuseOutputOverInput(kCommand, dir, replaced, io)) return refused;

  // The pictures and the description are one set: written whole into the folder, or not at all.
  AtomicFolder folder(dir);
  bool written = folder.Open();
  // Pictures[i] belongs to Slots[i], so both lists must keep the same order. The first failure
  // clears written, which ends the loop and keeps the later Add and Commit from running.
  for (std::size_t i = 0; written && i < recovered.Pictures.size(); ++i) {
    written = folder.Add(recovered.Desc.Slots[i].Picture, StandardBmpBytes(recovered.Pictures[i]));
  }
  const QByteArray json = WriteDescription(recovered.Desc);
  // The span only borrows the bytes of json, which is why the array is a named local that outlives
  // the call.
  written = written && folder.Add(QStringLiteral("description.json"),
                                  std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
  if (!(written && folder.Commit())) {
    return Failure(kCommand, folder.FailedPath() + QStringLiteral(": ") + SaveFailureText(folder.Result()), io);
  }
  const QString descriptionFile = QDir(dir).filePath(QStringLiteral("description.json"));

  const std::size_t count = recovered.Desc.Slots.size();
  const QString orientation = OrientationText(reading.Chosen.Orient);
  // English has a singular, Chinese none: each form is a text of its own.
  const QString pictures = count == 1 ? QCoreApplication::translate("Cli", "1 picture")
                                      : QCoreApplication::translate("Cli", "%1 pictures").arg(count);
  // All three places are filled by one arg call, so a %2 in the folder's name is printed as it is
  // and not taken for a place marker.
  io.Out << (reading.OtherFitsToo ? QCoreApplication::translate("Cli", "%1: %2, %3 (the other orientation fits too)")
                                  : QCoreApplication::translate("Cli", "%1: %2, %3"))
                .arg(descriptionFile, pictures, orientation)
         << "\n";
  if (recovered.OutputName) {
    io.Out << QCoreApplication::translate("Cli", "the name field comes back when the output is named %1:")
                  .arg(*recovered.OutputName)
           << "\n"
           << "  mirelo-ani build " << descriptionFile << " -o " << *recovered.OutputName << "\n";
  }
  // The set is already in place here: departures do not undo it, they only turn the exit code into
  // a failure, so that a script notices the values that were replaced.
  if (recovered.Departures.isEmpty()) return kExitOk;
  Note(kCommand,
       QCoreApplication::translate("Cli", "%1: written, but building the description will not give back this file:")
           .arg(path),
       io);
  for (const QString& d : recovered.Departures) io.Err << "  " << d << "\n";
  return kExitFailure;
}

}  // namespace

Command ExtractCommand() {
  return Command{
      kCommand,
      QStringLiteral("FILE.ani -o DIR [--orientation horizontal|vertical]"),
      QCoreApplication::translate(
          "Cli", "Write an animation file's pictures as BMP files and a description that build takes."),
      QCoreApplication::translate(
          "Cli",
          "Each picture becomes a 1-bit BMP (picture01.bmp ...) in the layout the window admits, and\n"
          "description.json lists them with their motion. Building that description into a file of the\n"
          "name printed gives back the same bytes, for every file the window writes: the horizontal\n"
          "encoding's padding bits are kept in the bitmaps' row padding.\n"
          "\n"
          "A file written elsewhere may hold values a description cannot: each is listed, the nearest value\n"
          "is written instead, and the exit code is 1.\n"
          "\n"
          "Options:\n"
          "  -o DIR                    the folder to write into (created when missing); the set is written\n"
          "                            whole or not at all, and other files in the folder are left alone\n"
          "  --orientation ORIENT      read the blocks as horizontal or vertical (see info)\n"),
      {{QStringLiteral("-o"), true}, {QStringLiteral("--orientation"), true}},
      1,
      1,
      Run};
}

}  // namespace mirelo::cli
