#pragma once

// The texts of making pictures again for a smaller LCD, each written once.

#include <QString>
#include <vector>

#include "document/picture_refit.h"

// What a change of the LCD to `width` x `height` left: the pictures larger than it (`plan`, each with what
// stands in the way of making it again), and whether to make again those that can be.
QString FitQuestion(int width, int height, const std::vector<mirelo::RefitSlot>& plan);
QString FittingLabel();
// Pictures whose source could not be converted again: how many, and the first reason.
QString FitFailedMessage(int count, const QString& why);
