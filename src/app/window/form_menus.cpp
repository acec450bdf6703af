// The window's commands as one table of actions: the menu bar and the slot buttons' context menu are
// built from it, so a command, its text and its shortcuts exist once, and tests trigger the action.

#include <QCoreApplication>
#include <QMenuBar>

#include "app/texts/editor_texts.h"
#include "app/window/form_mirelo.h"

namespace {

// Which menu of the bar a row's action goes into. BuildMenus turns the value into a menu with a
// chain of conditions whose last branch is the help menu, so a value added here also needs its own
// branch there or its commands land under help.
enum class Menu { File, Edit, View, Help };

// One command as plain data. BuildMenus makes one QAction from each row and puts that same object
// in the menu bar and, where asked, in the slot menu, so its text, keys and enabled state can't
// differ between the two.
struct CommandRow {
  EditorCommand Command;
  const char* Name;                    // the action's objectName
  const char* Text;                    // the Chinese source of its translated text
  QKeySequence::StandardKey Standard;  // QKeySequence::UnknownKey when the platform has none
  // Shortcuts every platform gets as well, whatever its standard keys are.
  std::array<QKeyCombination, 2> Extra;
  Menu Place;
  // The type fixes the signature: no arguments and no result. A method that returns something,
  // such as SaveProject with its bool, needs a void wrapper before it can stand here.
  void (TFormMirelo::*Run)();
  bool OnSlotMenu = false;  // also on the slot buttons' context menu, acting on the slot clicked
};

// Fills the unused places of Extra. Shortcuts skips it, so a row with two of these and no standard
// key ends up with no shortcut at all.
constexpr QKeyCombination kNoKey{};

// The order of the rows is the order of the entries within each menu. It need not follow the order
// of EditorCommand, since actions are stored by the command's value and not by the row's position.
// The texts are only marked for translation here; BuildMenus looks them up at run time under the
// same context, TFormMirelo, and the two must stay the same for a translation to be found.
const CommandRow kCommands[] = {
    {EditorCommand::NewProject,
     "ActionNewProject",
     QT_TRANSLATE_NOOP("TFormMirelo", "新建项目(&N)"),
     QKeySequence::New,
     {Qt::CTRL | Qt::Key_N, kNoKey},
     Menu::File,
     &TFormMirelo::NewProject},
    {EditorCommand::Open,
     "ActionOpen",
     QT_TRANSLATE_NOOP("TFormMirelo", "打开(&O)..."),
     QKeySequence::Open,
     {Qt::CTRL | Qt::Key_O, kNoKey},
     Menu::File,
     &TFormMirelo::OpenFile},
    {EditorCommand::ImportPicture,
     "ActionImportPicture",
     QT_TRANSLATE_NOOP("TFormMirelo", "导入图片(&I)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_I, kNoKey},
     Menu::File,
     &TFormMirelo::ImportPicture,
     true},
    {EditorCommand::TextPicture,
     "ActionTextPicture",
     QT_TRANSLATE_NOOP("TFormMirelo", "文字图片(&T)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_T, kNoKey},
     Menu::File,
     &TFormMirelo::TextPicture,
     true},
    {EditorCommand::SaveProject,
     "ActionSaveProject",
     QT_TRANSLATE_NOOP("TFormMirelo", "保存项目(&S)"),
     QKeySequence::Save,
     {Qt::CTRL | Qt::Key_S, kNoKey},
     Menu::File,
     &TFormMirelo::SaveProjectCommand},
    {EditorCommand::SaveProjectAs,
     "ActionSaveProjectAs",
     QT_TRANSLATE_NOOP("TFormMirelo", "项目另存为(&A)..."),
     QKeySequence::SaveAs,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_S, kNoKey},
     Menu::File,
     &TFormMirelo::SaveProjectAsCommand},
    {EditorCommand::SaveAnimation,
     "ActionSaveAnimation",
     QT_TRANSLATE_NOOP("TFormMirelo", "保存动画(&M)..."),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::File,
     &TFormMirelo::ButtonSaveAniClick},
    {EditorCommand::LocatePictures,
     "ActionLocatePictures",
     QT_TRANSLATE_NOOP("TFormMirelo", "定位缺失的图片(&L)..."),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::File,
     &TFormMirelo::LocatePictures},
    {EditorCommand::ExportGif,
     "ActionExportGif",
     QT_TRANSLATE_NOOP("TFormMirelo", "导出 GIF(&G)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_E, kNoKey},
     Menu::File,
     &TFormMirelo::ExportGif},
    {EditorCommand::Quit,
     "ActionQuit",
     QT_TRANSLATE_NOOP("TFormMirelo", "退出(&Q)"),
     QKeySequence::Quit,
     {Qt::CTRL | Qt::Key_Q, kNoKey},
     Menu::File,
     &TFormMirelo::Quit},
    {EditorCommand::Undo,
     "ActionUndo",
     QT_TRANSLATE_NOOP("TFormMirelo", "撤销(&U)"),
     QKeySequence::Undo,
     {Qt::CTRL | Qt::Key_Z, kNoKey},
     Menu::Edit,
     &TFormMirelo::Undo},
    {EditorCommand::Redo,
     "ActionRedo",
     QT_TRANSLATE_NOOP("TFormMirelo", "重做(&R)"),
     QKeySequence::Redo,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
     Menu::Edit,
     &TFormMirelo::Redo},
    {EditorCommand::ClearSlot,
     "ActionClearSlot",
     QT_TRANSLATE_NOOP("TFormMirelo", "清除当前图片(&D)"),
     QKeySequence::Delete,
     {Qt::Key_Delete, kNoKey},
     Menu::Edit,
     &TFormMirelo::ClearSlot,
     true},
    {EditorCommand::SwapPrevious,
     "ActionSwapPrevious",
     QT_TRANSLATE_NOOP("TFormMirelo", "与前一张交换(&P)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     &TFormMirelo::SwapWithPrevious,
     true},
    {EditorCommand::SwapNext,
     "ActionSwapNext",
     QT_TRANSLATE_NOOP("TFormMirelo", "与后一张交换(&X)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     &TFormMirelo::SwapWithNext,
     true},
    {EditorCommand::CopyMotion,
     "ActionCopyMotion",
     QT_TRANSLATE_NOOP("TFormMirelo", "复制运动设置(&C)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     &TFormMirelo::CopyMotion,
     true},
    {EditorCommand::PasteMotion,
     "ActionPasteMotion",
     QT_TRANSLATE_NOOP("TFormMirelo", "粘贴运动设置(&V)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Edit,
     &TFormMirelo::PasteMotion,
     true},
    {EditorCommand::MotionPreset,
     "ActionMotionPreset",
     QT_TRANSLATE_NOOP("TFormMirelo", "运动预设(&M)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_M, kNoKey},
     Menu::Edit,
     &TFormMirelo::ApplyMotionPreset,
     true},
    {EditorCommand::EnlargedView,
     "ActionEnlargedView",
     QT_TRANSLATE_NOOP("TFormMirelo", "放大显示(&L)..."),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::Key_L, kNoKey},
     Menu::View,
     &TFormMirelo::ShowStudio},
    {EditorCommand::ShowTimeline,
     "ActionShowTimeline",
     QT_TRANSLATE_NOOP("TFormMirelo", "时间轴(&T)"),
     QKeySequence::UnknownKey,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_T, kNoKey},
     Menu::View,
     &TFormMirelo::ShowTimeline},
    {EditorCommand::About,
     "ActionAbout",
     QT_TRANSLATE_NOOP("TFormMirelo", "关于 mirelo(&A)"),
     QKeySequence::UnknownKey,
     {kNoKey, kNoKey},
     Menu::Help,
     &TFormMirelo::About},
};
// Compares the number of rows with the number of commands, so adding a command without a row stops
// the build. Each row must also carry a different command, because two rows with the same one
// would share a single place in actions_.
static_assert(std::size(kCommands) == kEditorCommandCount, "every command has its row");

QList<QKeySequence> Shortcuts(const CommandRow& row) {
  QList<QKeySequence> keys;
  if (row.Standard != QKeySequence::UnknownKey) keys = QKeySequence::keyBindings(row.Standard);
  for (const QKeyCombination k : row.Extra) {
    // The duplicate test matters because the extra key is often also the platform's standard one,
    // and the list should name it once.
    if (k != kNoKey && !keys.contains(QKeySequence(k))) keys.push_back(QKeySequence(k));
  }
  return keys;
}

}  // namespace

// Creates the menus first, then the actions from the table, then the connections to the undo
// stack, which need the undo and redo actions to exist. The window's fixed height is set last,
// when the menu bar has its titles and can give its size.
void TFormMirelo::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  QMenu* file = bar->addMenu(QCoreApplication::translate("TFormMirelo", "文件(&F)"));
  file->setObjectName(QStringLiteral("MenuFile"));
  QMenu* edit = bar->addMenu(QCoreApplication::translate("TFormMirelo", "编辑(&E)"));
  edit->setObjectName(QStringLiteral("MenuEdit"));
  QMenu* view = bar->addMenu(tr("视图(&V)"));
  view->setObjectName(QStringLiteral("MenuView"));
  QMenu* help = bar->addMenu(QCoreApplication::translate("TFormMirelo", "帮助(&H)"));
  help->setObjectName(QStringLiteral("MenuHelp"));
  slotMenu_ = new QMenu(this);
  slotMenu_->setObjectName(QStringLiteral("MenuSlot"));
  recentMenu_ = new QMenu(QCoreApplication::translate("TFormMirelo", "最近打开(&R)"), this);
  recentMenu_->setObjectName(QStringLiteral("MenuRecent"));
  // The recent files are filled in each time the menu is about to open, so nothing has to update
  // it when the list changes.
  connect(recentMenu_, &QMenu::aboutToShow, this, &TFormMirelo::FillRecentMenu);
  for (const CommandRow& row : kCommands) {
    // Placed by its neighbour: the submenu goes in just before the save command is added, which
    // puts it after the text picture entry. Moving the save row in the table moves the submenu
    // with it.
    if (row.Command == EditorCommand::SaveProject) file->addMenu(recentMenu_);
    auto* action = new QAction(QCoreApplication::translate("TFormMirelo", row.Text), this);
    action->setObjectName(QString::fromLatin1(row.Name));
    action->setShortcuts(Shortcuts(row));
    // The signal's checked argument is dropped, as Run takes none.
    connect(action, &QAction::triggered, this, row.Run);
    // The command's numeric value is the index, so the values must run from zero without gaps to
    // fit the array.
    actions_[static_cast<std::size_t>(row.Command)] = action;
    QMenu* menu = row.Place == Menu::File   ? file
                  : row.Place == Menu::Edit ? edit
                  : row.Place == Menu::View ? view
                                            : help;
    // The separator is added before the action and so appears above it. Only the menu bar's menu
    // gets it, not the slot menu.
    if (row.Command == EditorCommand::Quit || row.Command == EditorCommand::ClearSlot) menu->addSeparator();
    menu->addAction(action);
    if (row.OnSlotMenu) slotMenu_->addAction(action);
  }
  // The stack's signals report changes only, so the starting state, with nothing to undo or redo,
  // has to be set by hand.
  Action(EditorCommand::Undo)->setEnabled(false);
  Action(EditorCommand::Redo)->setEnabled(false);
  connect(undo_, &QUndoStack::canUndoChanged, Action(EditorCommand::Undo), &QAction::setEnabled);
  connect(undo_, &QUndoStack::canRedoChanged, Action(EditorCommand::Redo), &QAction::setEnabled);
  // The edit menu names the step it undoes or redoes.
  connect(undo_, &QUndoStack::undoTextChanged, this, [this](const QString& step) {
    // An empty step means there is nothing to undo, and the plain label comes back. The mnemonic
    // is part of both texts, so the access key stays U whatever the step is called.
    Action(EditorCommand::Undo)
        ->setText(step.isEmpty() ? QCoreApplication::translate("TFormMirelo", "撤销(&U)")
                                 : QCoreApplication::translate("TFormMirelo", "撤销 %1(&U)").arg(step));
  });
  connect(undo_, &QUndoStack::redoTextChanged, this, [this](const QString& step) {
    Action(EditorCommand::Redo)
        ->setText(step.isEmpty() ? QCoreApplication::translate("TFormMirelo", "重做(&R)")
                                 : QCoreApplication::translate("TFormMirelo", "重做 %1(&R)").arg(step));
  });
  BuildSlotKeys();
  // The client area keeps its laid-out size; the window takes the menu bar's height on top.
  setFixedSize(client_->width(), client_->height() + bar->sizeHint().height());
}

// Keys that choose a slot from anywhere in the program: Ctrl+1 ... Ctrl+9 and Ctrl+0 the first ten,
// Ctrl+PageUp and Ctrl+PageDown the one before and after the current slot, so every slot can be reached.
void TFormMirelo::BuildSlotKeys() {
  // In the order of the keys on the keyboard, with 0 last: n = 1 takes Key_1 and slot index 0, n =
  // 10 takes Key_0 and slot index 9.
  static constexpr Qt::Key kDigits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                        Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
  // The slot is passed as a function and not as a number because it is asked for when the key is
  // pressed; the previous and next slots depend on the current one at that moment. These actions
  // are in no menu, so they must be added to the window itself for their shortcuts to work, and
  // are kept in slotKeys_ for ShareCommands.
  auto add = [this](const QString& name, const QString& text, QKeySequence key, std::function<int()> slot) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, slot] { SelectSlot(slot()); });
    addAction(action);
    slotKeys_.push_back(action);
  };
  for (int n = 1; n <= 10; ++n) {
    add(QStringLiteral("ActionSlot%1").arg(n), SlotName(n), QKeySequence(Qt::CTRL | kDigits[n - 1]),
        [n] { return n - 1; });
  }
  // Stops at the first slot instead of wrapping: from slot 0, max(-1, 0) selects slot 0 again. The
  // next-slot key stops at kSlotCount - 1 in the same way.
  add(QStringLiteral("ActionPreviousSlot"), PreviousSlotText(), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
      [this] { return std::max(project_.CurrentPic - 1, 0); });
  add(QStringLiteral("ActionNextSlot"), NextSlotText(), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
      [this] { return std::min(project_.CurrentPic + 1, mirelo::kSlotCount - 1); });
}

// As a click on its button: a new run of changes, the slot selected and shown.
void TFormMirelo::SelectSlot(int slot) {
  // The run is ended before the selection moves, so changes on the new slot don't join those made
  // on the old one. Checking a button from code doesn't emit the group's click signal, so the
  // click handler is called directly afterwards. The slot must be a valid index, as it is not
  // checked here.
  document_->NewRun();
  pictures_->SpeedButtonPic[slot]->setChecked(true);
  SpeedButtonPicClick(slot);
}

// The program's other windows take the same commands with the same keys: undo in the enlarged view undoes
// the document's last step as in the main window.
void TFormMirelo::ShareCommands(QWidget* window) {
  // The same action objects are added, not copies. A shortcut works by default only in windows its
  // action belongs to, hence this step for each further window. It must come after BuildMenus,
  // which fills both lists.
  for (QAction* action : actions_) window->addAction(action);
  for (QAction* action : slotKeys_) window->addAction(action);
}

// Goes through the window's close event, so quitting by command asks about unsaved changes just as
// the close button does, and can be refused there.
void TFormMirelo::Quit() { close(); }

// Drops the result of SaveProject, giving the table the void signature it needs; the next method
// does the same for saving under another name.
void TFormMirelo::SaveProjectCommand() { SaveProject(); }
void TFormMirelo::SaveProjectAsCommand() { SaveProjectAs(); }

void TFormMirelo::About() { dialogs_.ShowAbout(this, AboutTitle(), AboutText()); }
