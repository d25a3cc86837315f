#pragma once

#include <exception>

namespace qf {

// The application's default handler for a failure: the error box
// (MessageBoxW, error icon, title "Quadrafit", one OK button) with the text
// that every edition shows, and the same text on standard error when the
// process has one, so that scripts see why a run failed. The box is modal to
// the thread: the program's windows take no input until it is closed.
void ReportApplicationError(std::exception_ptr error);

}  // namespace qf
