#include "app/window/step_scope.h"

StepScope::StepScope(mirelo::EditingDocument& document, CommandEnvironment& env, StepId id)
    : document_(document), env_(env) {
  document_.BeginStep(id);
}

// The views hear of the change before the step closes, once for the outermost step.
StepScope::~StepScope() {
  if (document_.StepDepth() == 1) env_.AnnounceChange();
  document_.EndStep();
}
