#pragma once

// The texts of importing pictures and of text pictures, each written once.

#include <QString>

// The open dialog's filter: every format Qt reads here.
QString ImportFilter();
QString DecodingLabel();
// A picture that cannot be imported: its file and the reason.
QString ImportRefusedMessage(const QString& path, const QString& why);
QString PictureSaveFailedMessage(const QString& path, const QString& why);
QString PictureSetFailedMessage(const QString& path, const QString& why);
QString TextPictureFailedMessage(const QString& why);
// Files of a set that would replace files already in the folder.
QString ReplaceFilesQuestion(const QString& folder, int count, const QString& first);
// Frames that found no slot after slot 20.
QString FramesLeftOutMessage(int left);
