#pragma once

#include <exception>
#include <utility>

namespace qf {

// The application's default handler for a failure that leaves an event
// handler: the error box (critical icon, title "Quadrafit", one OK button)
// with the innermost message, "." added when its last character sorts above
// ".". Where no box can be shown, or when asked, the message also goes to
// standard error.
void HandleApplicationError(std::exception_ptr error);

// Runs an event handler, handing any failure to the default handler.
template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    HandleApplicationError(std::current_exception());
  }
}

struct ErrorReporting {
  bool showBox = true;        // false without a display
  bool writeToStderr = false; // batch mode: scripts see why a run failed
};
void SetErrorReporting(ErrorReporting reporting);

// True once the default handler has reported a failure.
bool ApplicationErrorReported();

}  // namespace qf
