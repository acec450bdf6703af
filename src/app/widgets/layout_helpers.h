#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

// Creates a child control at its place and size, named for tests and screenshots.
template <typename W>
W* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(left, top, width, height);
  return w;
}

// A label whose box is at least the laid-out size and never clips its text.
QLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& text);

// A scroll bar that shows when it has the keyboard focus: the styles draw nothing for a focused bar, so a
// user tabbing through the window could not tell where the arrow keys would go.
class FocusFramedScrollBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// Keeps a label's text inside its parent's frame, where a wide text ("10.00s" beside the hold bar) would be
// cut off at the box's edge: the label stays at its place and its font is condensed just enough.
void FitInParent(QLabel* label);
// A number on its label (a bar's count), fitted so.
void SetCount(QLabel* label, int value);

// Widens a column of group boxes alike when a title runs past its box, as far as the titles need and their
// parent's frame allows: a style with a wider title margin or font than the layout was made for (Windows')
// would cut the title off. Titles that fit leave the boxes as laid out.
void WidenForTitles(const QList<QGroupBox*>& boxes);

// Widens a closed combo box whose edit field cannot hold `text`, no further than `right` in its parent.
void WidenForText(QComboBox* combo, const QString& text, int right);

// A horizontal bar: small step 1, large step for clicks in the trough.
QScrollBar* PlaceBar(QWidget* parent, const char* name, int left, int top, int width, int height, int minimum,
                     int maximum, int position, int largeStep, const QString& hint = {});

// A radio button 17 high that grows to its caption when that is wider than laid out.
QRadioButton* PlaceRadio(QWidget* parent, const char* name, int left, int top, int width, const QString& caption,
                         bool checked);

// A dialog's OK and Cancel with the window's own texts for them, wired to accept and reject.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, const QString& okText, const QString& cancelText);
