/*
 * Helpers that place controls at fixed coordinates and then correct for fonts and styles that need
 * more room than the layout gave. The Place functions create a control, fill it and, for labels
 * and radio buttons, grow it to its size hint. The fitting functions measure with the current
 * style and font, so they have to run after the text and geometry are set. Widening stops at a
 * limit in the parent, and FitInParent condenses the font instead of moving the label.
 */
#include "app/widgets/layout_helpers.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <algorithm>

void FocusFramedScrollBar::paintEvent(QPaintEvent* event) {
  // The bar is painted first so that the focus frame lies on top of it.
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QPainter p(this);
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  frame.rect = rect();
  frame.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
}

void FocusFramedScrollBar::focusInEvent(QFocusEvent* event) {
  QScrollBar::focusInEvent(event);
  // The frame is drawn only in paintEvent, so a change of focus has to ask for a repaint.
  update();
}

void FocusFramedScrollBar::focusOutEvent(QFocusEvent* event) {
  QScrollBar::focusOutEvent(event);
  update();
}

QLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& text) {
  auto* label = Place<QLabel>(parent, name, left, top, width, height);
  label->setText(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The size hint is read after the text is set; the top left alignment keeps the text in place
  // when the box grows.
  label->resize(std::max(width, label->sizeHint().width()), std::max(height, label->sizeHint().height()));
  return label;
}

// The label needs a parent, whose width sets the limit. Starting again from the inherited font
// lets a shorter text regain its full width after a longer one was condensed.
void FitInParent(QLabel* label) {
  const QWidget* box = label->parentWidget();
  const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  const int room = box->width() - frame - 1 - label->x();  // a pixel clear of the frame's line
  label->setFont(QFont());                                 // the window's font, while the text fits in it
  QFont font = label->font();
  // Stretch falls from 100 in steps of 5 while it is above 62, so the last value tried is 60; a
  // text still too wide then keeps that stretch.
  for (int stretch = QFont::Unstretched;
       QFontMetrics(font).horizontalAdvance(label->text()) > room && stretch > QFont::ExtraCondensed;) {
    stretch -= 5;
    font.setStretch(stretch);
    label->setFont(font);
  }
  label->adjustSize();
}

// The first pass finds the width the widest overflowing title needs, the second gives it to all
// the boxes. None is made narrower, and the parent's frame caps the growth.
void WidenForTitles(const QList<QGroupBox*>& boxes) {
  constexpr int kLineAfterTitle = 4;  // a piece of the frame's top line still shows after the title
  int width = 0;
  for (QGroupBox* box : boxes) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // right() is the last pixel covered, counted from 0: in a box 80 wide, 79 still fits, while 85
    // asks for 85 + 1 + 4 = 90.
    if (title.right() >= box->width()) width = std::max(width, title.right() + 1 + kLineAfterTitle);
  }
  if (width == 0) return;  // every title fits as laid out
  for (QGroupBox* box : boxes) {
    const QWidget* parent = box->parentWidget();
    const int frame = parent->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, parent);
    const int room = parent->width() - frame - 1 - box->x();  // a pixel clear of the frame's line
    box->resize(std::max(box->width(), std::min(width, room)), box->height());
  }
}

void WidenForText(QComboBox* combo, const QString& text, int right) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  constexpr int kLineEditMargins = 2 * 2;  // QLineEdit keeps 2 pixels each side of its text
  const int lacking = combo->fontMetrics().horizontalAdvance(text) + kLineEditMargins - field.width();
  // A text of 120 in a field of 100 lacks 24. A combo 130 wide at x 10 would become 154, but with
  // right at 150 it stops at 140. The outer max keeps a combo already past the limit from
  // shrinking.
  if (lacking > 0)
    combo->resize(std::max(combo->width(), std::min(combo->width() + lacking, right - combo->x())), combo->height());
}

void SetCount(QLabel* label, int value) {
  label->setText(QString::number(value));
  FitInParent(label);
}

QScrollBar* PlaceBar(QWidget* parent, const char* name, int left, int top, int width, int height, int minimum,
                     int maximum, int position, int largeStep, const QString& hint) {
  auto* bar = Place<FocusFramedScrollBar>(parent, name, left, top, width, height);
  bar->setOrientation(Qt::Horizontal);
  // The range comes before the value, because setValue clamps to the range in force, 0 to 99 on a
  // new bar.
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

QDialogButtonBox* OkCancelButtons(QDialog* dialog, const QString& okText, const QString& cancelText) {
  // The dialog is the parent and deletes the buttons; placing them is left to the caller.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(okText);
  buttons->button(QDialogButtonBox::Cancel)->setText(cancelText);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}
