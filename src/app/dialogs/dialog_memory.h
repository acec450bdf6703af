#pragma once

// What a dialog keeps from one run to the next: a few of its settings under a group of its own in the
// settings file the window keeps its recent files in. A value read back is only proposed: one the
// dialog's controls would not take (a hand-edited file, an older program's) reads as nothing, and the
// dialog keeps its default for it.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// The user's own settings file (the one of QSettings' user scope for mirelo).
std::unique_ptr<QSettings> UserDialogSettings();

class DialogMemory {
 public:
  // Without settings nothing is read or kept.
  DialogMemory(QSettings* settings, const QString& group) : settings_(settings), group_(group + u'/') {}

  std::optional<int> Int(const QString& key, int low, int high) const;
  std::optional<bool> Bool(const QString& key) const;
  // A text that is not empty.
  std::optional<QString> Text(const QString& key) const;
  // One of `choices`, by its index.
  std::optional<int> Choice(const QString& key, const QStringList& choices) const;

  void Set(const QString& key, const QVariant& value);
  void Forget(const QString& key);

 private:
  QVariant Value(const QString& key) const;

  QSettings* settings_;
  QString group_;
};
