#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/picture_turns.h"
#include "codecs/picture_decoder.h"
#include "conversion/picture_converter.h"

namespace qf {

// The conversion behind a batch host's SubResize: each picture converted at
// its turn, one after another, or, between startAhead and stopAhead, the
// batch's pictures converted ahead on worker threads and each put on disk at
// its turn.
class TurnConversion {
 public:
  explicit TurnConversion(PictureOpener openPicture);

  // Puts `source` on disk, fitted into the box. While converting ahead it
  // must be the batch's next picture, and the box and colour the batch's.
  void convertTurn(const std::string& source, std::int32_t boxHeight, std::int32_t boxWidth,
                   std::uint32_t baseColour);

  // Starts converting `batch` ahead, one worker per usable processor as far
  // as the memory budget goes. `whileWaiting` runs on this thread now and
  // then while a turn waits for a worker; it must outlive stopAhead.
  void startAhead(TurnBatch batch, std::function<void()> whileWaiting);
  // Stops the workers; nothing of what was not handed over reaches the disk.
  void stopAhead();

 private:
  PictureConverter converter_;
  std::optional<PictureTurns> turns_;  // while converting ahead
};

}  // namespace qf
