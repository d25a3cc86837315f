#pragma once

#include <memory>

#include "app/batch_run.h"

class QWidget;

namespace qf {

// Creates the progress window F_Progress, owned by `owner`; destroying the
// returned handle releases the window.
std::unique_ptr<ProgressView> CreateProgressWindow(QWidget* owner);

}  // namespace qf
