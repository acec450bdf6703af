/*
 * Builds labels, scroll bars and radio buttons at fixed positions through Place, then sets what
 * each kind needs. Labels and radio buttons are measured only after their text is set, since the
 * size hint depends on it.
 */
#include "app/layout_helpers.h"

QLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& text) {
  auto* label = Place<QLabel>(parent, name, left, top, width, height);
  label->setText(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->resize(std::max(width, label->sizeHint().width()), std::max(height, label->sizeHint().height()));
  return label;
}

QScrollBar* PlaceBar(QWidget* parent, const char* name, int left, int top, int width, int height, int minimum,
                     int maximum, int position, int largeStep, const QString& hint) {
  auto* bar = Place<QScrollBar>(parent, name, left, top, width, height);
  bar->setOrientation(Qt::Horizontal);
  // The range comes before the value because setValue clamps to the current range: under the
  // default 0 to 99, a position of 120 would end up as 99.
  bar->setRange(minimum, maximum);
  bar->setSingleStep(1);
  bar->setPageStep(largeStep);
  bar->setValue(position);
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->setInvertedControls(false);  // QScrollBar inverts its keys by default: Left would raise the position
  if (!hint.isEmpty()) bar->setToolTip(hint);
  return bar;
}

QRadioButton* PlaceRadio(QWidget* parent, const char* name, int left, int top, int width, const QString& caption,
                         bool checked) {
  auto* r = Place<QRadioButton>(parent, name, left, top, width, 17);
  r->setText(caption);
  r->setChecked(checked);
  r->resize(std::max(width, r->sizeHint().width()), 17);
  return r;
}
