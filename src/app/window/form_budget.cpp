// The file's budget in the status line, following the document; the window's fixed size takes its height.

#include "app/views/budget_line.h"
#include "app/window/form_mirelo.h"

void TFormMirelo::BuildBudgetLine() {
  budget_ = new BudgetLine(this, *document_);
  // A picture file that came or went changes what the save carries; the window notices it when it shows
  // the project again.
  connect(this, &TFormMirelo::ProjectChanged, budget_, &BudgetLine::Touch);
  FitTimeline();
  OfferFrameCopy();
}
