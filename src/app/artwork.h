#pragma once

#include <QIcon>
#include <QPixmap>

// The 20 x 20 picture of a slot button: a blue tile, a lighter bevelled border, the number in black
// italic digits. A slot that holds a picture gets a yellow corner at the top right, clear of the number.
QPixmap SlotTile(int number, bool used = false);

// The window icon: an integrated-circuit chip drawn at an angle, with yellow pins.
QIcon MireloIcon();
