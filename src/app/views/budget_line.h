#pragma once

// The file's budget in the window's status line: the length of the animation file the device receives
// (the bytes the save writes), the slots it carries, and the format's limits of both, following the
// document as it changes. Each change of the document is a new revision; the line lays the file out once
// per revision, after the change's signals have all come.

#include <QObject>
#include <cstdint>

#include "document/file_budget.h"

class QLabel;
class QMainWindow;

namespace mirelo {
class EditingDocument;
}

class BudgetLine : public QObject {
  Q_OBJECT
 public:
  // Puts a status bar under `window`'s client area with the line in it, as tall as the window's menu bar.
  BudgetLine(QMainWindow* window, mirelo::EditingDocument& document);

  // The budget of the document as it is now.
  const mirelo::FileBudget& Budget();
  QLabel* Label() { return label_; }
  // A change of the document that its signals do not tell (the window showed another slot, a picture
  // file came or went): the next look lays the file out again.
  void Touch();

 private:
  void Refresh();

  mirelo::EditingDocument& document_;
  QLabel* label_;
  mirelo::BudgetCache cache_;
  std::uint64_t revision_ = 1;
  bool pending_ = false;
};

// The height the status line adds to the window (0 without one), for the window's fixed size.
int StatusLineHeight(QMainWindow* window);

// The budget in the window's words.
QString BudgetText(const mirelo::FileBudget& budget);
// The lines of a save past the format's limits, one per limit passed; empty when the file fits.
QStringList BudgetOverruns(const mirelo::FileBudget& budget, const mirelo::NameFieldFit& name);
QString SavePastLimitsQuestion(const QStringList& overruns);
