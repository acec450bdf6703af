/*
 * Checks an output path against the project's inputs and against the files known to this window,
 * and words the messages for both. Refusing is final for that path, while replacing is a question
 * the user can answer with yes. The inputs are gathered anew on every check, so slots changed
 * since the last one are taken into account.
 */
#include "app/window/save_guard.h"

#include "app/texts/editor_texts.h"
#include "document/output_check.h"
#include "document/paths.h"

SaveGuard::SaveGuard(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env)
    : document_(document), dialogs_(dialogs), env_(env) {}

QStringList SaveGuard::ProjectInputs(bool withProjectFile) const {
  const mirelo::AnimationProject& project = document_.Project();
  QStringList inputs;
  // A project without a file yet has an empty path, which must not enter the list as an input.
  if (withProjectFile && !document_.ProjectPath().isEmpty()) inputs << document_.ProjectPath();
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    if (project.IsSlotUsed(k)) inputs << mirelo::FromFsPath(project.PicFile[k]);
  }
  return inputs;
}

bool SaveGuard::RefuseOverInput(const QString& path, bool withProjectFile, const QStringList& more) {
  const std::optional<QString> input = mirelo::InputAt(path, ProjectInputs(withProjectFile) + more);
  if (!input) return false;
  dialogs_.ShowMessage(env_.DialogParent(), OutputIsInputMessage(ShownText(path), ShownText(*input)));
  return true;
}

bool SaveGuard::MayReplace(const QString& path) {
  // A known file short-circuits the test, so no question appears.
  return !sessionFiles_.ReplacesUnknown(path) ||
         dialogs_.AskYesNo(env_.DialogParent(), ReplaceFileQuestion(ShownText(path)));
}

QStringList SaveGuard::MissingPictureLines() const {
  QStringList lines;
  for (int k : document_.MissingSlots()) {
    lines << SlotNotLoadedLine(k, ShownText(mirelo::FromFsPath(document_.Project().PicFile[k])), MissingFileReason());
  }
  return lines;
}
