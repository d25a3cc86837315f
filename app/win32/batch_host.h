#pragma once

#include "app/converting_batch_host.h"

namespace qf {

// What the batch run needs of the program on Windows: the conversion through
// the Windows Imaging Component and the progress window, a window of its own
// (the batch shows no main window).
class WindowsBatchHost final : public ConvertingBatchHost {
 public:
  WindowsBatchHost(const PresetTable& presets, ProgressWindowMaker makeProgress);

  std::unique_ptr<ProgressView> createProgress() override;
  // Posts the end to the thread's message loop, which stops once the
  // messages already queued are handled.
  void requestEnd() override;

 private:
  ProgressWindowMaker makeProgress_;
};

}  // namespace qf
