#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>

// The 20 x 20 picture of a slot button: a blue tile, a lighter bevelled border, the number in black
// italic digits. A slot that holds a picture gets a yellow corner at the top right, clear of the number;
// one whose picture is missing a red corner there. A slot set aside is grey with a stroke through it.
QPixmap SlotTile(int number, bool used = false);
// The same tile drawn on the device pixels of a screen of `pixelRatio` (2: 40 x 40 pixels shown as 20 x 20).
QPixmap SlotTile(int number, bool used, qreal pixelRatio, bool missing = false, bool setAside = false);
// The tile for every pixel ratio a screen may have, each drawn on its own pixels so none is scaled.
QIcon SlotTileIcon(int number, bool used = false, bool missing = false, bool setAside = false);

// The sizes the icon is drawn for, each on its own pixel grid; desktop environments pick the nearest.
inline constexpr std::array<int, 7> kMireloIconSizes{16, 24, 32, 48, 64, 128, 256};

// The window icon: an integrated-circuit chip drawn at an angle, with yellow pins, at every size above.
QIcon MireloIcon();

// The icon at one size, drawn for it rather than scaled: at 16 and 24 pixels the chip stands upright on
// whole pixels, unsmoothed; at the other sizes it is tilted, with an edge one pixel wide from 48 up.
QPixmap MireloIconPixmap(int size);
