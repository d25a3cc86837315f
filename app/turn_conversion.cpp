#include "app/turn_conversion.h"

#include <utility>

namespace qf {

TurnConversion::TurnConversion(PictureOpener openPicture) : converter_(openPicture) {}

void TurnConversion::convertTurn(const std::string& source, std::int32_t boxHeight,
                                 std::int32_t boxWidth, std::uint32_t baseColour) {
  if (turns_) {
    turns_->convertTurn(source);
    return;
  }
  converter_.convert(source, boxHeight, boxWidth, baseColour);
}

void TurnConversion::startAhead(TurnBatch batch, std::function<void()> whileWaiting) {
  turns_.emplace(converter_, std::move(batch), BatchWorkerCount(), std::move(whileWaiting));
}

void TurnConversion::stopAhead() { turns_.reset(); }

}  // namespace qf
