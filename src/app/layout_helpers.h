#pragma once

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

// A horizontal bar: small step 1, large step for clicks in the trough.
QScrollBar* PlaceBar(QWidget* parent, const char* name, int left, int top, int width, int height, int minimum,
                     int maximum, int position, int largeStep, const QString& hint = {});

// A radio button 17 high that grows to its caption when that is wider than laid out.
QRadioButton* PlaceRadio(QWidget* parent, const char* name, int left, int top, int width, const QString& caption,
                         bool checked);
