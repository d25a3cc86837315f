#pragma once

#include "app/converting_batch_host.h"

namespace qf {

// What the batch run needs of the program on Windows: the conversion through
// the Windows Imaging Component, and the end through the thread's message
// loop (the batch shows no main window).
class WindowsBatchHost final : public ConvertingBatchHost {
 public:
  WindowsBatchHost(const PresetTable& presets, ProgressWindowMaker makeProgress);

  // Posts the end to the thread's message loop, which stops once the
  // messages already queued are handled.
  void requestEnd() override;
};

}  // namespace qf
