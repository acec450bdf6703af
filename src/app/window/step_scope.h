#pragma once

// One user change, from the handler's first line to its last, as one undo step of the document; the
// nested handlers a change runs (the end bar a start bar drags, the size bars a model sets) belong to it.
// Steps of one control merge while it keeps changing without a new press of a key or a mouse button in
// between (a bar dragged, an arrow key held).

#include "app/window/command_environment.h"
#include "document/editing_document.h"

// The controls and commands whose changes are steps, named as the document names them.
using StepId = mirelo::Edit;

class StepScope {
 public:
  StepScope(mirelo::EditingDocument& document, CommandEnvironment& env, StepId id);
  ~StepScope();
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  mirelo::EditingDocument& document_;
  CommandEnvironment& env_;
};
