#pragma once

// What libraries write straight to the standard error while a picture is read: libtiff's default
// handlers and libpng's default error handler print there, past every hook Qt's image plug-ins offer.
// While a capture lives, the process's standard error (descriptor 2) goes into a temporary file instead;
// Stop() puts it back and gives the lines written meanwhile, so that a caller can show them as the reason
// a picture cannot be read, after the file's name, instead of ahead of its own message.
//
// The standard error is the whole process's: one capture at a time holds it (others wait), and whatever
// another thread prints meanwhile is caught as well. Where the redirection cannot be made, nothing is
// caught and everything goes where it went.

#include <memory>
#include <string>
#include <vector>

namespace mirelo {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();  // as Stop(), the lines dropped
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts the standard error back and gives the lines written to it since the capture began, without
  // their line ends; empty lines are left out. Later calls give nothing.
  std::vector<std::string> Stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mirelo
