#include "app/converting_batch_host.h"

#include <stdexcept>

namespace qf {

ConvertingBatchHost::ConvertingBatchHost(PictureOpener openPicture,
                                         std::unique_ptr<PictureTurns> headStart)
    : openPicture_(openPicture), headStart_(std::move(headStart)) {}

void ConvertingBatchHost::setOutputSize(std::int32_t height, std::int32_t width) {
  iOutPictH = height;
  iOutPictW = width;
}

void ConvertingBatchHost::SubResize(const std::string& S, std::int32_t, const std::string&,
                                    std::uint32_t) {
  if (!turns_) throw std::logic_error("picture outside a batch: " + S);
  turns_->convertTurn(S);
}

void ConvertingBatchHost::startConvertingAhead(const std::vector<std::string>& pictures,
                                               std::uint32_t cBC, ProgressView& progress) {
  TurnBatch batch{pictures, iOutPictH, iOutPictW, cBC};
  if (headStart_ && headStart_->batch() == batch) {
    turns_ = std::move(headStart_);
  } else {
    // Its workers stop before the new ones start, so that the two never
    // share the memory budget.
    headStart_.reset();
    turns_ = std::make_unique<PictureTurns>(openPicture_, std::move(batch), BatchWorkerCount());
  }
  turns_->setWhileWaiting([&progress] { progress.repaintNow(); });
}

void ConvertingBatchHost::stopConvertingAhead() {
  turns_.reset();
  headStart_.reset();
}

}  // namespace qf
