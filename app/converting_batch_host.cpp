#include "app/converting_batch_host.h"

namespace qf {

ConvertingBatchHost::ConvertingBatchHost(PictureOpener openPicture) : converter_(openPicture) {}

void ConvertingBatchHost::setOutputSize(std::int32_t height, std::int32_t width) {
  iOutPictH = height;
  iOutPictW = width;
}

void ConvertingBatchHost::SubResize(const std::string& S, std::int32_t, const std::string&,
                                    std::uint32_t cBC) {
  if (turns_) {
    turns_->convertTurn(S);
    return;
  }
  converter_.convert(S, iOutPictH, iOutPictW, cBC);
}

void ConvertingBatchHost::startConvertingAhead(const std::vector<std::string>& pictures,
                                               std::uint32_t cBC, ProgressView& progress) {
  turns_.emplace(converter_, TurnBatch{pictures, iOutPictH, iOutPictW, cBC}, BatchWorkerCount(),
                 [&progress] { progress.repaintNow(); });
}

void ConvertingBatchHost::stopConvertingAhead() { turns_.reset(); }

}  // namespace qf
