/*
 * Turns one table of commands into the window's menus, the slot buttons' context menu and their
 * shortcuts, and hands each triggered command to the caller's callback. The table is walked in
 * order, so its order is the order within the menus, while the finished actions are stored by
 * command value for later lookup. A second group of actions, which choose a slot by key, belongs
 * to the window alone and is in no menu. Signals of the undo stack keep the undo and redo actions'
 * state and text current.
 */
#include "app/window/command_menus.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <algorithm>

#include "app/texts/editor_texts.h"
#include "project/limits.h"

namespace {

// BuildCommandMenus puts whatever is not File, Edit or View into the help menu, so a new value
// here needs its own branch there.
enum class Menu { File, Edit, View, Help };

// One command as plain data. Text is only marked for translation here and is looked up when the
// menus are built, so the context in the table's macros must stay the one passed to translate
// there.
struct CommandRow {
  EditorCommand Command;
  const char* Name;                    // the action's objectName
  const char* Text;                    // the Chinese source of its translated text
  QKeySequence::StandardKey Standard;  // QKeySequence::UnknownKey when the platform has none
  // Shortcuts every platform gets as well, whatever its standard keys are.
  std::array<QKeyCombination, 2> Extra;
  Menu Place;
  bool OnSlotMenu = false;  // also on the slot buttons' context menu, acting on the slot clicked
};

// Fills the unused places of Extra; Shortcuts skips it, so a row with two of these and no standard
// key gets no shortcut at all.
constexpr QKeyCombination kNoKey{};

// Moving a row moves its menu entry. The recent files menu hangs on the SaveProject row, and
// separators on the Quit and ClearSlot rows, so those move along with them. The letter after each
// ampersand is the entry's mnemonic and should be unique within its menu.
const CommandRow kCommands[] = {
    {EditorCommand::NewProject,
     "ActionNewProject",
     QT_TRANSLATE_NOOP("TFormMirelo", "新建项目(&N)"),
     QKeySequence::New,
     {Qt::CTRL | Qt::Key_N, kNoKey},
     Menu::File},
    {EditorCommand::Open,
     "ActionOpen",
     QT_TRANSLATE_NOOP("TFormMirelo", "打开(&O)..."),
     QKeySequence::Open,
     {Qt::CTRL | Qt::Key_O, kNoKey},
     Menu::File},
    {EditorCommand::ImportPicture,
     "ActionImportPicture",
     QT_TRANSLATE_NOOP("TFormMirelo", "导入图片(&I)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_I, kNoKey},
     Menu::File,
     true},
    {EditorCommand::TextPicture,
     "ActionTextPicture",
     QT_TRANSLATE_NOOP("TFormMirelo", "文字图片(&T)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_T, kNoKey},
     Menu::File,
     true},
    {EditorCommand::SaveProject,
     "ActionSaveProject",
     QT_TRANSLATE_NOOP("TFormMirelo", "保存项目(&S)"),
     QKeySequence::Save,
     {Qt::CTRL | Qt::Key_S, kNoKey},
     Menu::File},
    {EditorCommand::SaveProjectAs,
     "ActionSaveProjectAs",
     QT_TRANSLATE_NOOP("TFormMirelo", "项目另存为(&A)..."),
     QKeySequence::SaveAs,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_S, kNoKey},
     Menu::File},
    {EditorCommand::SaveAnimation,
     "ActionSaveAnimation",
     QT_TRANSLATE_NOOP("TFormMirelo", "保存动画(&M)..."),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::File},
    {EditorCommand::LocatePictures,
     "ActionLocatePictures",
     QT_TRANSLATE_NOOP("TFormMirelo", "定位缺失的图片(&L)..."),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::File},
    {EditorCommand::ExportGif,
     "ActionExportGif",
     QT_TRANSLATE_NOOP("TFormMirelo", "导出动画(&G)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_E, kNoKey},
     Menu::File},
    {EditorCommand::Quit,
     "ActionQuit",
     QT_TRANSLATE_NOOP("TFormMirelo", "退出(&Q)"),
     QKeySequence::Quit,
     {Qt::CTRL | Qt::Key_Q, kNoKey},
     Menu::File},
    {EditorCommand::Undo,
     "ActionUndo",
     QT_TRANSLATE_NOOP("TFormMirelo", "撤销(&U)"),
     QKeySequence::Undo,
     {Qt::CTRL | Qt::Key_Z, kNoKey},
     Menu::Edit},
    {EditorCommand::Redo,
     "ActionRedo",
     QT_TRANSLATE_NOOP("TFormMirelo", "重做(&R)"),
     QKeySequence::Redo,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
     Menu::Edit},
    {EditorCommand::ClearSlot,
     "ActionClearSlot",
     QT_TRANSLATE_NOOP("TFormMirelo", "清除当前图片(&D)"),
     QKeySequence::Delete,
     {Qt::Key_Delete, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::SwapPrevious,
     "ActionSwapPrevious",
     QT_TRANSLATE_NOOP("TFormMirelo", "与前一张交换(&P)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::SwapNext,
     "ActionSwapNext",
     QT_TRANSLATE_NOOP("TFormMirelo", "与后一张交换(&X)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::CopyMotion,
     "ActionCopyMotion",
     QT_TRANSLATE_NOOP("TFormMirelo", "复制运动设置(&C)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::PasteMotion,
     "ActionPasteMotion",
     QT_TRANSLATE_NOOP("TFormMirelo", "粘贴运动设置(&V)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::SetSlotAside,
     "ActionSetSlotAside",
     QT_TRANSLATE_NOOP("TFormMirelo", "停用此位置(&A)"),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_H, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::InsertSlot,
     "ActionInsertSlot",
     QT_TRANSLATE_NOOP("TFormMirelo", "插入空位置(&N)"),
     QKeySequence::UnknownKey,
     {Qt::Key_Insert, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::RemoveSlot,
     "ActionRemoveSlot",
     QT_TRANSLATE_NOOP("TFormMirelo", "删除位置(&E)"),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_Delete, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::SetSelectedSlots,
     "ActionSetSelectedSlots",
     QT_TRANSLATE_NOOP("TFormMirelo", "设置所选位置(&S)..."),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::FitRun,
     "ActionFitRun",
     QT_TRANSLATE_NOOP("TFormMirelo", "设置总时长(&L)..."),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit},
    {EditorCommand::CopyFrame,
     "ActionCopyFrame",
     QT_TRANSLATE_NOOP("TFormMirelo", "复制当前画面(&F)"),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_C, kNoKey},
     Menu::Edit},
    {EditorCommand::MotionPreset,
     "ActionMotionPreset",
     QT_TRANSLATE_NOOP("TFormMirelo", "运动预设(&M)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_M, kNoKey},
     Menu::Edit,
     true},
    {EditorCommand::EnlargedView,
     "ActionEnlargedView",
     QT_TRANSLATE_NOOP("TFormMirelo", "放大显示(&L)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_L, kNoKey},
     Menu::View},
    {EditorCommand::ShowTimeline,
     "ActionShowTimeline",
     QT_TRANSLATE_NOOP("TFormMirelo", "时间轴(&T)"),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_T, kNoKey},
     Menu::View},
    {EditorCommand::About,
     "ActionAbout",
     QT_TRANSLATE_NOOP("TFormMirelo", "关于 mirelo(&A)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Help},
};
// This compares counts only, so each command must also be listed just once: a second row for the
// same command would replace the first one's entry in Actions.
static_assert(std::size(kCommands) == kEditorCommandCount, "every command has its row");

// The platform's own keys come first, and the first in the list is the one a menu displays. Extras
// follow only if they are not there yet: where the platform's redo is Ctrl+Y alone, the result is
// Ctrl+Y, Ctrl+Shift+Z, and the second extra is dropped as a duplicate.
QList<QKeySequence> Shortcuts(const CommandRow& row) {
  QList<QKeySequence> keys;
  if (row.Standard != QKeySequence::UnknownKey) keys = QKeySequence::keyBindings(row.Standard);
  for (const QKeyCombination k : row.Extra) {
    if (k != kNoKey && !keys.contains(QKeySequence(k))) keys.push_back(QKeySequence(k));
  }
  return keys;
}

}  // namespace

// The window owns the actions made here and is the context of their connections, so these end with
// it. The callbacks are copied into the connections and run long after this call returns; whatever
// they capture must live as long as the window. Slots passed to `select` and returned by `current`
// count from 0.
CommandMenus BuildCommandMenus(QMainWindow* window, QUndoStack& undo, std::function<void(EditorCommand)> run,
                               std::function<void(int)> select, std::function<int()> current) {
  CommandMenus made;
  QMenuBar* bar = window->menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  QMenu* file = bar->addMenu(QCoreApplication::translate("TFormMirelo", "文件(&F)"));
  file->setObjectName(QStringLiteral("MenuFile"));
  QMenu* edit = bar->addMenu(QCoreApplication::translate("TFormMirelo", "编辑(&E)"));
  edit->setObjectName(QStringLiteral("MenuEdit"));
  QMenu* view = bar->addMenu(QCoreApplication::translate("TFormMirelo", "视图(&V)"));
  view->setObjectName(QStringLiteral("MenuView"));
  QMenu* help = bar->addMenu(QCoreApplication::translate("TFormMirelo", "帮助(&H)"));
  help->setObjectName(QStringLiteral("MenuHelp"));
  // This menu and the recent one are created with the window as parent but not through the menu
  // bar, so neither becomes a top-level menu.
  made.SlotMenu = new QMenu(window);
  made.SlotMenu->setObjectName(QStringLiteral("MenuSlot"));
  made.RecentMenu = new QMenu(QCoreApplication::translate("TFormMirelo", "最近打开(&R)"), window);
  made.RecentMenu->setObjectName(QStringLiteral("MenuRecent"));
  for (const CommandRow& row : kCommands) {
    // Inserted before the row's own action is added, which places the recent files just above the
    // save command.
    if (row.Command == EditorCommand::SaveProject) file->addMenu(made.RecentMenu);
    // The text is translated once, at this point, so a translator has to be installed before the
    // menus are built.
    auto* action = new QAction(QCoreApplication::translate("TFormMirelo", row.Text), window);
    action->setObjectName(QString::fromLatin1(row.Name));
    action->setShortcuts(Shortcuts(row));
    QObject::connect(action, &QAction::triggered, window, [run, command = row.Command] { run(command); });
    // Indexed by the command's value rather than the row's position, so reordering the table
    // leaves lookups such as the undo and redo ones below intact.
    made.Actions[static_cast<std::size_t>(row.Command)] = action;
    QMenu* menu = row.Place == Menu::File   ? file
                  : row.Place == Menu::Edit ? edit
                  : row.Place == Menu::View ? view
                                            : help;
    // The separator goes in before the action, setting quitting apart from the file commands and
    // clearing a slot apart from undo and redo.
    if (row.Command == EditorCommand::Quit || row.Command == EditorCommand::ClearSlot) menu->addSeparator();
    menu->addAction(action);
    // The same action sits in both menus, so disabling it or changing its text shows in both, and
    // its shortcut is registered once.
    if (row.OnSlotMenu) made.SlotMenu->addAction(action);
  }
  QAction* undoAction = made.Actions[static_cast<std::size_t>(EditorCommand::Undo)];
  QAction* redoAction = made.Actions[static_cast<std::size_t>(EditorCommand::Redo)];
  // The stack signals only changes, so the starting state is set by hand; it matches a stack that
  // is still empty.
  undoAction->setEnabled(false);
  redoAction->setEnabled(false);
  QObject::connect(&undo, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
  QObject::connect(&undo, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
  // The edit menu names the step it undoes or redoes.
  QObject::connect(&undo, &QUndoStack::undoTextChanged, undoAction, [undoAction](const QString& step) {
    // The stack reports an empty text when no step is left, which brings back the plain label. A
    // step called Move would read "撤销 Move(&U)", keeping the same mnemonic.
    undoAction->setText(step.isEmpty() ? QCoreApplication::translate("TFormMirelo", "撤销(&U)")
                                       : QCoreApplication::translate("TFormMirelo", "撤销 %1(&U)").arg(step));
  });
  QObject::connect(&undo, &QUndoStack::redoTextChanged, redoAction, [redoAction](const QString& step) {
    redoAction->setText(step.isEmpty() ? QCoreApplication::translate("TFormMirelo", "重做(&R)")
                                       : QCoreApplication::translate("TFormMirelo", "重做 %1(&R)").arg(step));
  });

  // Keys that choose a slot from anywhere in the program, so every slot can be reached.
  static constexpr Qt::Key kDigits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                        Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
  // Makes an action that no menu shows. Its slot is a function, evaluated when the key is pressed,
  // because the previous and next slots depend on the current one at that moment. The connection
  // copies `select` and `slot`, since the references this lambda captures end with the call.
  auto add = [&](const QString& name, const QString& text, QKeySequence key, std::function<int()> slot) {
    auto* action = new QAction(text, window);
    action->setObjectName(name);
    action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, window, [select, slot] { select(slot()); });
    // A shortcut works only while its action is attached to a widget; as no menu holds this one,
    // the window has to.
    window->addAction(action);
    made.SlotKeys.push_back(action);
  };
  // Names and digits count from 1, slots from 0: Ctrl+1 selects slot 0, and n = 10 takes the last
  // digit, so Ctrl+0 selects slot 9. Slots beyond that are reached with the previous and next
  // keys.
  for (int n = 1; n <= 10; ++n) {
    add(QStringLiteral("ActionSlot%1").arg(n), SlotName(n), QKeySequence(Qt::CTRL | kDigits[n - 1]),
        [n] { return n - 1; });
  }
  // Stops at the first slot instead of wrapping round: from slot 0 the key selects slot 0 again.
  add(QStringLiteral("ActionPreviousSlot"), PreviousSlotText(), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
      [current] { return std::max(current() - 1, 0); });
  // Stops likewise at kSlotCount - 1, so the index handed to `select` stays in range at the upper
  // end.
  add(QStringLiteral("ActionNextSlot"), NextSlotText(), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
      [current] { return std::min(current() + 1, mirelo::kSlotCount - 1); });
  return made;
}
