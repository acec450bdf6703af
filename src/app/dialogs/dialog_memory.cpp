/*
 * Stores one dialog's values under its group prefix and reads them back through getters that check
 * them. Every getter goes through Value(), which gives an invalid QVariant when there are no
 * settings or no such key, and each getter turns that into nullopt. Set and Forget do nothing
 * without settings.
 */
#include "app/dialogs/dialog_memory.h"

std::unique_ptr<QSettings> UserDialogSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("mirelo"),
                                     QStringLiteral("mirelo"));
}

QVariant DialogMemory::Value(const QString& key) const {
  return settings_ ? settings_->value(group_ + key) : QVariant();
}

std::optional<int> DialogMemory::Int(const QString& key, int low, int high) const {
  bool ok = false;
  const int value = Value(key).toInt(&ok);
  // Both limits are allowed values. Text that is not a number fails through ok, not as 0.
  if (!ok || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<bool> DialogMemory::Bool(const QString& key) const {
  // QSettings' INI file gives "true" and "false" back as text.
  const QString text = Value(key).toString();
  // Only these exact spellings count: "1" or "TRUE" reads as nothing.
  if (text == u"true") return true;
  if (text == u"false") return false;
  return std::nullopt;
}

std::optional<QString> DialogMemory::Text(const QString& key) const {
  const QString text = Value(key).toString();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<int> DialogMemory::Choice(const QString& key, const QStringList& choices) const {
  const std::optional<QString> text = Text(key);
  if (!text) return std::nullopt;
  // The match is exact, including case.
  const qsizetype index = choices.indexOf(*text);
  if (index < 0) return std::nullopt;
  return static_cast<int>(index);
}

void DialogMemory::Set(const QString& key, const QVariant& value) {
  if (settings_) settings_->setValue(group_ + key, value);
}

void DialogMemory::Forget(const QString& key) {
  if (settings_) settings_->remove(group_ + key);
}
