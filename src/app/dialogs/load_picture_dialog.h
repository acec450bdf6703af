#pragma once

// The file dialog of 载入位图: Qt's own, with a pane beside the list that shows the highlighted bitmap as
// the device would, in detail view, and given before it shows a size at which the list's columns (name,
// size, type, date) stand whole beside the places and the pane, within the screen.

class QFileDialog;

void SetUpLoadPictureDialog(QFileDialog& dialog);
