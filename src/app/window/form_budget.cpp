// The file's budget: the status line that follows the document, and the question before a save that
// passes one of the format's limits.

#include "app/views/budget_line.h"
#include "app/window/form_mirelo.h"

void TFormMirelo::BuildBudgetLine() {
  budget_ = new BudgetLine(this, *document_);
  FitTimeline();  // the window's fixed size takes the line's height
  // A picture file that came or went changes what the save carries; the window notices it when it shows
  // the project again.
  connect(this, &TFormMirelo::ProjectChanged, budget_, &BudgetLine::Touch);
}

bool TFormMirelo::MaySaveWithinLimits(const QString& path) {
  // The file saved as before was asked about then: saving it again asks nothing of its name.
  const mirelo::NameFieldFit name =
      path == document_->AnimationPath() ? mirelo::NameFieldFit{} : mirelo::NameFieldOf(path);
  const QStringList overruns = BudgetOverruns(budget_->Budget(), name);
  return overruns.isEmpty() || dialogs_.AskYesNo(this, SavePastLimitsQuestion(overruns));
}
