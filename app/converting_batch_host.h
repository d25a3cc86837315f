#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_run.h"
#include "app/picture_turns.h"
#include "codecs/picture_decoder.h"

namespace qf {

// The batch host without the end, the same in both editions: the presets
// as loaded at start, the progress window from the maker it is given, and
// between startBatch and endBatch the batch's pictures converted (ahead on
// worker threads where there is more than one processor) and each put on
// disk at its turn. The edition adds how the program ends.
class ConvertingBatchHost : public BatchHost {
 public:
  // `headStart`, when given, is a batch that started converting before the
  // host was made; startBatch goes on with it when it asks for the same
  // batch, and stops it otherwise.
  // `presets` must outlive the host.
  ConvertingBatchHost(const PresetTable& presets, PictureOpener openPicture,
                      ProgressWindowMaker makeProgress,
                      std::unique_ptr<PictureTurns> headStart = nullptr);

  const PresetTable& presets() const override { return presets_; }
  std::unique_ptr<ProgressView> createProgress() override { return makeProgress_(); }

  // One worker per usable processor as far as the memory budget goes.
  void startBatch(const TurnBatch& batch, ProgressView& progress) override;
  // `picture` must be the batch's next; throws std::logic_error outside
  // startBatch and endBatch.
  void convertTurn(const std::string& picture) override;
  // Nothing of what convertTurn did not take reaches the disk.
  void endBatch() override;

 private:
  const PresetTable& presets_;
  PictureOpener openPicture_;
  ProgressWindowMaker makeProgress_;
  std::unique_ptr<PictureTurns> headStart_;
  std::unique_ptr<PictureTurns> turns_;  // between startBatch and endBatch
};

}  // namespace qf
