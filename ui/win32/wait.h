#pragma once

#include <windows.h>

#include <memory>

#include "app/batch_run.h"

namespace qf {

// `F_Progress`: the small borderless window that a batch run shows, class
// "TF_Progress", made from ProgressWindowLayout() and centred on the
// primary screen. It has no behaviour of its own and handles no input; the
// batch run drives it, and every change reaches the screen only through
// repaintNow, since no messages are handled while a batch runs. `owner` may
// be null. Destroying the returned handle destroys the window at once.
// Throws AppError when the window cannot be made.
std::unique_ptr<ProgressView> CreateProgressWindow(HWND owner);

}  // namespace qf
