#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/converting_batch_host.h"

namespace qf {

// What the batch run needs of the program on Linux: the conversion through
// libjpeg-turbo and Qt's readers, and the end through Qt's event loop. No
// settings window is made in batch mode.
class QtBatchHost final : public ConvertingBatchHost {
 public:
  // `headStart`, when given, is the batch already converting while Qt
  // started.
  QtBatchHost(const PresetTable& presets, ProgressWindowMaker makeProgress,
              std::unique_ptr<PictureTurns> headStart = nullptr);

  // Queued, so that the end also holds when the event loop has not started.
  void requestEnd() override;
};

// Batch mode, once the application object exists: loads the presets from
// `settingsFile` (writing the first-run stub where there is none), converts
// the pictures that `arguments` name, showing the progress window that
// `makeProgress` makes, and runs the event loop to the end.
// Returns the exit status: 1 after a failure, which has gone to the
// application's error handler.
int RunBatchMode(const std::vector<std::string>& arguments,
                 const std::filesystem::path& settingsFile,
                 const ProgressWindowMaker& makeProgress,
                 std::unique_ptr<PictureTurns> headStart = nullptr);

}  // namespace qf
