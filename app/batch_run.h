#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/picture_turns.h"
#include "presets/preset_table.h"

namespace qf {

// The progress window as the batch run drives it; destroying it releases
// the window.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void setBar(int maximum, int position, int step) = 0;
  virtual void showInFront() = 0;
  virtual void repaintNow() = 0;  // brings the window up to date without an event loop
  virtual void setStatus(const std::string& text) = 0;  // Label2
  virtual void stepBar() = 0;
};

// What the batch run needs of the settings window.
class BatchHost {
 public:
  virtual ~BatchHost() = default;
  virtual const PresetTable& presetRows() const = 0;
  virtual void setOutputSize(std::int32_t height, std::int32_t width) = 0;  // iOutPictH, iOutPictW
  // Converts S at its turn: its output is created and written now.
  virtual void SubResize(const std::string& S, std::int32_t i,
                         const std::string& sExt, std::uint32_t cBC) = 0;
  // Before the first SubResize: the pictures SubResize will be called for,
  // in order. The host may convert them ahead of their turns, repainting
  // `progress` while a turn waits, until stopConvertingAhead, which drops
  // whatever SubResize did not take.
  virtual void startConvertingAhead(const std::vector<std::string>& pictures, std::uint32_t cBC,
                                    ProgressView& progress) = 0;
  virtual void stopConvertingAhead() = 0;
  virtual std::unique_ptr<ProgressView> createProgress() = 0;
  virtual void requestEnd() = 0;
};

// What the command line asks a batch for with the presets in `presets`.
struct BatchRequest {
  std::int32_t presetNumber = 0;
  TurnBatch batch;  // the pictures of accepted extensions, in order, the preset's box and colour
};

// Throws AppError for a preset argument that names no preset and for a
// preset size that is not a whole number, as RunBatch reports them.
BatchRequest RequestedBatch(const PresetTable& presets, const std::vector<std::string>& arguments);

// Converts the pictures named on the command line with the preset that the
// first argument names. `arguments` are those after the program's own path.
// Throws AppError on the first failure; the progress window is gone by then.
void RunBatch(BatchHost& host, const std::vector<std::string>& arguments);

}  // namespace qf
