#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_run.h"
#include "app/picture_turns.h"
#include "codecs/picture_decoder.h"

namespace qf {

// The conversion half of a batch host, the same in both editions: between
// startBatch and endBatch it converts the batch's pictures (ahead on worker
// threads where there is more than one processor) and puts each on disk at
// its turn. The edition adds the presets, the progress window and the end.
class ConvertingBatchHost : public BatchHost {
 public:
  // `headStart`, when given, is a batch that started converting before the
  // host was made; startBatch goes on with it when it asks for the same
  // batch, and stops it otherwise.
  explicit ConvertingBatchHost(PictureOpener openPicture,
                               std::unique_ptr<PictureTurns> headStart = nullptr);

  // One worker per usable processor as far as the memory budget goes.
  void startBatch(const TurnBatch& batch, ProgressView& progress) override;
  // `picture` must be the batch's next; throws std::logic_error outside
  // startBatch and endBatch.
  void convertTurn(const std::string& picture) override;
  // Nothing of what convertTurn did not take reaches the disk.
  void endBatch() override;

 private:
  PictureOpener openPicture_;
  std::unique_ptr<PictureTurns> headStart_;
  std::unique_ptr<PictureTurns> turns_;  // between startBatch and endBatch
};

}  // namespace qf
