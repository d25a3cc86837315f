#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/mutex.h"
#include "base/thread_annotations.h"
#include "conversion/picture_converter.h"

namespace qf {

// The pictures of one batch, in the order of their turns, and the box they
// are fitted into.
struct TurnBatch {
  std::vector<std::string> pictures;
  std::int32_t boxHeight = 0;
  std::int32_t boxWidth = 0;
  std::uint32_t baseColour = 0;

  bool operator==(const TurnBatch&) const = default;
};

// Converts a batch's pictures on worker threads ahead of their turns and
// puts each on disk only at its turn, so that the disk sees what one
// conversion after another gives: outputs created and written in order,
// each only once every earlier one is written, failures thrown at the turn
// of their picture. A picture named as an earlier picture's output is
// prepared only once that output is on disk; one whose preparation may
// still have read an output written since (through another name) is
// prepared again then. One that ran short of a worker's share of memory is
// converted again at its turn, alone, with the workers paused.
class PictureTurns {
 public:
  // Starts `workers` workers, no more than there are pictures; with 1 or
  // less every picture is converted at its turn. `openPicture` chooses the
  // decoder for each picture's bytes.
  PictureTurns(PictureOpener openPicture, TurnBatch batch, int workers);
  // Stops the workers once their current picture is done; what was not
  // handed over is dropped and nothing of it reaches the disk.
  ~PictureTurns();
  PictureTurns(const PictureTurns&) = delete;
  PictureTurns& operator=(const PictureTurns&) = delete;

  const TurnBatch& batch() const { return batch_; }

  // Runs `whileWaiting` now and then while a turn waits for a worker, on
  // the thread that calls convertTurn; what it uses must outlive this
  // object.
  void setWhileWaiting(std::function<void()> whileWaiting);

  // Puts the next picture of the batch, which must be `source`, on disk.
  // Throws what converting it in one go throws.
  void convertTurn(const std::string& source);

 private:
  struct Slot;
  class Pause;
  void work(PictureConverter& converter, std::uint64_t budgetShare) EXCLUDES(mutex_);
  PreparedPicture waitForPrepared(std::size_t index) EXCLUDES(mutex_);
  PreparedPicture prepareAgain(std::size_t index) EXCLUDES(mutex_);
  PreparedPicture prepareNow(std::size_t index) REQUIRES(mutex_);
  PreparedPicture takeWhenPrepared(std::size_t index) REQUIRES(mutex_);
  // Reads slots_ and written_ without the lock: see there why it may.
  bool mayHaveReadLaterOutput(const std::string& source, std::size_t index) const
      NO_THREAD_SAFETY_ANALYSIS;
  void convertAlone(const std::string& source) EXCLUDES(mutex_);
  void waitUntil(const std::function<bool()>& done) REQUIRES(mutex_);

  PictureConverter atTurn_;
  const TurnBatch batch_;
  std::function<void()> whileWaiting_;

  Mutex mutex_;
  ConditionVariable changed_;
  std::vector<Slot> slots_ GUARDED_BY(mutex_);
  // Per picture, the earlier one whose output it is named as; set before
  // the workers start.
  std::vector<std::size_t> writtenBy_;
  std::size_t nextToPrepare_ GUARDED_BY(mutex_) = 0;
  std::optional<std::size_t> again_ GUARDED_BY(mutex_);  // a turn to prepare now, before any other
  std::size_t putOff_ GUARDED_BY(mutex_) = 0;  // pictures put off until their turn, not reached yet
  std::size_t turn_ GUARDED_BY(mutex_) = 0;    // the next picture to be handed over
  std::size_t lookAhead_ = 0;                  // set before the workers start
  // Outputs on disk, in order. Only the thread taking the turns adds to
  // them, under the lock; it alone reads them without it.
  std::vector<std::string> written_ GUARDED_BY(mutex_);
  int running_ GUARDED_BY(mutex_) = 0;
  bool paused_ GUARDED_BY(mutex_) = false;
  bool stopping_ GUARDED_BY(mutex_) = false;
  std::vector<std::unique_ptr<PictureConverter>> converters_;  // one per worker
  std::vector<std::thread> workers_;
};

// Workers for a batch: one per processor the process may use, no more than
// the memory budget holds.
int BatchWorkerCount();

}  // namespace qf
