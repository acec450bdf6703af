#pragma once

// What the window keeps beyond one run, and where: the recently opened files (an INI file of QSettings)
// and the recovery file (a folder), and the timer that writes the recovery file a few seconds after a
// change. Tests point both at a scratch folder and step the timer by hand.

#include <QString>
#include <functional>
#include <memory>

#include "app/views/preview_timing.h"

struct WindowSetup {
  QString SettingsFile;                         // empty: the program's own settings of the user
  QString DataFolder;                           // empty: AppLocalDataLocation (%LOCALAPPDATA% on Windows)
  std::unique_ptr<OneShotTimer> RecoveryTimer;  // empty: a QTimer
  // Restores a recovery file into a window of its own; empty: a new run of the program.
  std::function<void(const QString& recoveryFile)> OpenRecoveryWindow;
};
