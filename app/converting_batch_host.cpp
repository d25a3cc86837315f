#include "app/converting_batch_host.h"

#include <stdexcept>

namespace qf {

ConvertingBatchHost::ConvertingBatchHost(const PresetTable& presets, PictureOpener openPicture,
                                         ProgressWindowMaker makeProgress,
                                         std::unique_ptr<PictureTurns> headStart)
    : presets_(presets),
      openPicture_(openPicture),
      makeProgress_(std::move(makeProgress)),
      headStart_(std::move(headStart)) {}

void ConvertingBatchHost::startBatch(const TurnBatch& batch, ProgressView& progress) {
  if (headStart_ && headStart_->batch() == batch) {
    turns_ = std::move(headStart_);
  } else {
    // Its workers stop before the new ones start, so that the two never
    // share the memory budget.
    headStart_.reset();
    turns_ = std::make_unique<PictureTurns>(openPicture_, batch, BatchWorkerCount());
  }
  turns_->setWhileWaiting([&progress] { progress.repaintNow(); });
}

void ConvertingBatchHost::convertTurn(const std::string& picture) {
  if (!turns_) throw std::logic_error("picture outside a batch: " + picture);
  turns_->convertTurn(picture);
}

void ConvertingBatchHost::endBatch() {
  turns_.reset();
  headStart_.reset();
}

}  // namespace qf
