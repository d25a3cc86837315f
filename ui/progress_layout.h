#pragma once

#include "ui/window_layout.h"

namespace qf {

// The progress window `TF_Progress`: a borderless window with no caption,
// the raised panel `Panel1` filling it, the fixed line `Label1`, the status
// line `Label2` that the batch run rewrites, and `ProgressBar1`.
const WindowLayout& ProgressWindowLayout();

// Rows of ProgressWindowLayout().controls.
inline constexpr int kProgressPanel = 0;    // Panel1
inline constexpr int kPleaseWaitLabel = 1;  // Label1
inline constexpr int kStatusLabel = 2;      // Label2, as laid out before the batch writes it
inline constexpr int kBatchBar = 3;         // ProgressBar1

}  // namespace qf
