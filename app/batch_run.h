#pragma once

#include <cstdint>
#include <functional>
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

// Makes the progress window: the edition's window binding, which the
// program's start hands to its batch host.
using ProgressWindowMaker = std::function<std::unique_ptr<ProgressView>()>;

// What the batch run needs of the program. Each call is one step of the
// designed batch: createProgress makes `F_Progress`; startBatch sets the
// fit box (`iOutPictH`, `iOutPictW`) and the base colour (`cBC`) and hands
// over the pictures that will follow; convertTurn is `SubResize` for one
// picture; endBatch closes what startBatch began; requestEnd is the
// program's end once the batch is through.
class BatchHost {
 public:
  virtual ~BatchHost() = default;
  virtual const PresetTable& presets() const = 0;
  virtual std::unique_ptr<ProgressView> createProgress() = 0;
  // Before the first convertTurn: the batch's pictures in order, its box
  // and colour. The host may convert them ahead of their turns, repainting
  // `progress` while a turn waits, until endBatch, which drops whatever
  // convertTurn did not take.
  virtual void startBatch(const TurnBatch& batch, ProgressView& progress) = 0;
  // Converts `picture`, the batch's next, at its turn: its output is created
  // and written now.
  virtual void convertTurn(const std::string& picture) = 0;
  virtual void endBatch() = 0;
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
