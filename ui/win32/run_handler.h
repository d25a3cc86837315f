#pragma once

#include <exception>
#include <utility>

#include "app/win32/application_errors.h"

namespace qf {

// Runs an event handler; a failure that leaves it goes to the
// application's error box, and the window carries on.
template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    ReportApplicationError(std::current_exception());
  }
}

}  // namespace qf
