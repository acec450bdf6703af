/*
 * Keeps one label in the window's status bar in step with the document. The document's two signals
 * and outside callers all end in Touch, which raises a revision number and queues a single
 * Refresh; Refresh fetches the figures through Budget and writes them out. The free functions turn
 * such figures into the words of the line and of the question about saving past the limits.
 */
#include "app/views/budget_line.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "document/editing_document.h"

BudgetLine::BudgetLine(QMainWindow* window, mirelo::EditingDocument& document) : QObject(window), document_(document) {
  auto* bar = new QStatusBar(window);
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);  // the window has a fixed size
  // A height of its own: the window's fixed size counts it before the bar is shown and polished, when its
  // size hints are not yet what they will be. The menu bar's is the window's other line of text.
  bar->setFixedHeight(window->menuBar()->sizeHint().height());
  label_ = new QLabel(bar);
  label_->setObjectName(QStringLiteral("LabelBudget"));
  bar->addWidget(label_, 1);
  window->setStatusBar(bar);
  connect(&document_, &mirelo::EditingDocument::Changed, this, &BudgetLine::Touch);
  connect(&document_, &mirelo::EditingDocument::Restored, this, &BudgetLine::Touch);
  Refresh();
}

// The cache is asked by revision and orientation, so a change that bypasses Touch leaves the
// revision, and with it the request, as it was.
const mirelo::FileBudget& BudgetLine::Budget() {
  const mirelo::Orientation orientation =
      document_.Horizontal() ? mirelo::Orientation::Horizontal : mirelo::Orientation::Vertical;
  return cache_.Get(revision_, document_.Project(), orientation);
}

// Several signals in one go cost one layout: three calls raise the revision from 1 to 4, but the
// first alone starts the zero timer, which fires once control is back in the event loop.
void BudgetLine::Touch() {
  ++revision_;
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, &BudgetLine::Refresh);
}

void BudgetLine::Refresh() {
  pending_ = false;
  const QString text = BudgetText(Budget());
  label_->setText(text);
  label_->setAccessibleName(text);
}

// setFixedHeight also sets the maximum height, so this is right before the bar is shown.
int StatusLineHeight(QMainWindow* window) {
  QStatusBar* bar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar ? bar->maximumHeight() : 0;
}

QString BudgetText(const mirelo::FileBudget& budget) {
  return QCoreApplication::translate("TFormMirelo", "动画文件 %1 字节（上限 %2）　已用图片 %3/%4")
      .arg(budget.Bytes)
      .arg(budget.MaxBytes)
      .arg(budget.Slots)
      .arg(budget.MaxSlots);
}

// A figure exactly at its limit passes and adds no line.
QStringList BudgetOverruns(const mirelo::FileBudget& budget, const mirelo::NameFieldFit& name) {
  QStringList lines;
  if (budget.Slots > budget.MaxSlots) {
    lines << QCoreApplication::translate("TFormMirelo", "图片 %1 张，文件最多只能有 %2 张。")
                 .arg(budget.Slots)
                 .arg(budget.MaxSlots);
  }
  if (budget.Bytes > budget.MaxBytes) {
    lines << QCoreApplication::translate("TFormMirelo", "文件 %1 字节，超过上限 %2 字节。")
                 .arg(budget.Bytes)
                 .arg(budget.MaxBytes);
  }
  if (name.Cut()) {
    lines << QCoreApplication::translate("TFormMirelo", "文件名有 %1 字节，文件里的动画名称最多 %2 字节，将只是“%3”。")
                 .arg(name.NameBytes)
                 .arg(name.MaxBytes)
                 .arg(name.Kept);
  }
  return lines;
}

QString SavePastLimitsQuestion(const QStringList& overruns) {
  return QCoreApplication::translate("TFormMirelo", "动画超出了文件格式的限制：\n%1\n仍要保存吗？")
      .arg(overruns.join(u'\n'));
}
