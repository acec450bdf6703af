#pragma once

// The window's texts that are not in its layout or its action table, each written once.

#include <QString>
#include <QStringList>

#include "bmp/mono_bitmap.h"
#include "document/picture_folder.h"
#include "document/proposals.h"
#include "document/save_outcome.h"

QString ProgramVersion();
QString AboutTitle();
QString AboutText();

// The title of a project that has no file yet.
QString UntitledName();
// The window title: the document's name with Qt's modified mark, and the program's name.
QString WindowTitle(const QString& documentName);
QString SaveChangesQuestion(const QString& name);
// A project file that cannot be opened: its name, and the key and the reason.
QString ProjectRefusedMessage(const QString& path, const QString& why);
// The slots of an opened project whose picture could not be loaded, one line each.
QString SlotsNotLoadedMessage(const QStringList& lines);
// "第 3 张：/path/pic.bmp（文件不存在）"
QString SlotNotLoadedLine(int slot, const QString& path, const QString& reason);
QString MissingFileReason();
// A slot's picture larger than the LCD of `width` x `height`.
QString LargerThanLcdTip(int width, int height);
// Pictures missing from where the project says: the slots keep their path and settings.
QString MissingPicturesMessage(const QStringList& lines);
QString MissingPictureLabel();
QString MissingSlotTip(const QString& path);
// A slot set aside: kept, but neither played nor saved.
QString SetAsideTip();
// The hold of `delay` as the device keeps it, in its 10 ms ticks: a hold of 0 lasts one.
QString DeviceHoldTip(int delay);
QString SaveWithoutMissingQuestion(const QStringList& lines);
QString NoMissingPicturesMessage();
QString LocatePicturesQuestion();
QString LocatedPicturesMessage(int found, const QStringList& stillMissing);
QString NotRegularFileReason();
QString UnreadableFileReason();
QString RecentFileGoneMessage(const QString& path);
// A save refused because its file is one the project reads: its file or one of its pictures.
QString OutputIsInputMessage(const QString& path, const QString& input);
// A value read from a file as every message shows it: escaped, and cut when too long to read, with its length.
QString ShownText(const QString& value);
// The values of an opened file that the window did not take, one line each: "animation：../x.txt（…）".
QString DroppedValuesMessage(const QStringList& lines);
QString DroppedValueLine(const QString& key, const QString& value, const QString& reason);
QString ProposalProblemText(mirelo::ProposalProblem problem);
// Before a save replaces a file this window did not open or save as.
QString ReplaceFileQuestion(const QString& path);

// The orientation radios' captions, used by the question too.
QString HorizontalName();
QString VerticalName();
QString OrientationQuestion(const QString& name);
// Why `taken` cannot take the pictures, and what to do: the title of the folder dialog.
QString PictureFolderTakenTitle(const QString& taken, mirelo::FolderState state);
QString AniRefusedMessage(const QString& why);
QString PictureFolderFailedMessage(const QString& folder, const QString& why);
// The values of an animation file that the window cannot hold, one line each.
QString DeparturesMessage(const QString& name, const QStringList& departures);
QString NameFieldDeparture(const QString& fileName, const QString& nameFrom);
// A drop of more pictures than slots 20 and before can take.
QString NoSlotLeftMessage(int left);
QString RestoreRecoveryQuestion(const QString& name, const QString& when);
QString RecoveryUnreadableMessage(const QString& why);
QString GifExportTitle();
// The export's texts for `format`, "GIF", "WebP" or "APNG".
QString ExportingLabel(const QString& format = QStringLiteral("GIF"));
QString CancellingLabel();
QString ExportFailedMessage(const QString& format, const QString& why);
QString ExportCappedMessage(const QString& format, int steps);
// A WebP export asked of a build without libwebp, or an APNG one of a build without FFmpeg.
QString ExportUnavailableMessage(const QString& format);
// The second line of a used slot's tool tip: its picture's file name and size.
QString UsedSlotTip(const QString& fileName, int width, int height);
// A slot as keyboard commands and screen readers name it, counted from 1.
QString SlotName(int n);
QString PreviousSlotText();
QString NextSlotText();
// Why a GIF of pictures on an LCD of no pixels is not made, with the LCD's width and height to fill in.
QString EmptyLcdReason();
// What the model box shows while no model is chosen.
QString NoModelText();
// A refused bitmap's message in the window's language.
QString BitmapCheckText(mirelo::BitmapCheck check);
// A failed save's message in the window's language, and with the system's reason when there is one.
QString SaveOutcomeText(mirelo::SaveOutcome outcome);
QString SaveResultText(const mirelo::SaveResult& result);
// The model box's hint.
QString ModelBoxHint();
// A time in hundredths of a second as the window's counts show it: "0.20s", "655.35s".
QString HundredthsText(long long hundredths);
