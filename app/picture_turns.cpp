#include "app/picture_turns.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include "base/path_text.h"
#include "conversion/output_path.h"
#include "system/files.h"
#include "system/heap_tuning.h"
#include "system/memory_budget.h"
#include "system/processor_count.h"

namespace qf {
namespace {

// Memory one worker is given at least: a camera photo's file, its
// progressive coefficients, the reduced frame, the box and the JPEG.
constexpr std::uint64_t kWorkerMemory = std::uint64_t{256} << 20;

// The box-sized JPEGs that pictures prepared ahead may hold while they wait
// for their turns.
constexpr std::uint64_t kHeldOutputBytes = std::uint64_t{32} << 20;

constexpr auto kRepaintInterval = std::chrono::milliseconds(100);

constexpr std::size_t kNoPicture = SIZE_MAX;

// The path as a key: absolute and without "." or "..", so that the same
// file named twice by the same folder compares equal. Other names of a
// file (links, letter case) are left to the check after writing.
std::filesystem::path PathKey(std::string_view utf8) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(PathFromUtf8(utf8), error);
  return (error ? PathFromUtf8(utf8) : path).lexically_normal();
}

// For each picture, the last earlier picture whose output path names it,
// or kNoPicture.
std::vector<std::size_t> EarlierPicturesWriting(const TurnBatch& batch) {
  std::vector<std::size_t> writer(batch.pictures.size(), kNoPicture);
  std::map<std::filesystem::path, std::size_t> outputs;
  for (std::size_t i = 0; i < batch.pictures.size(); ++i) {
    if (const auto found = outputs.find(PathKey(batch.pictures[i])); found != outputs.end()) {
      writer[i] = found->second;
    }
    outputs[PathKey(OutputPathFor(batch.pictures[i], batch.boxHeight, batch.boxWidth))] = i;
  }
  return writer;
}

// How many pictures past the turn the workers may have begun: enough to keep
// every worker busy while the program is still starting and no turn is
// taken, no more than kHeldOutputBytes of outputs as large as raw pixels.
std::size_t LookAhead(const TurnBatch& batch, int workers) {
  const std::uint64_t boxBytes = std::uint64_t{3} * std::max(1, batch.boxHeight) *
                                 static_cast<std::uint64_t>(std::max(1, batch.boxWidth));
  const auto least = static_cast<std::uint64_t>(workers);
  return static_cast<std::size_t>(std::clamp(kHeldOutputBytes / boxBytes, least, 4 * least));
}

}  // namespace

struct PictureTurns::Slot {
  std::size_t outputsBefore = 0;  // outputs on disk when a worker began it
  bool putOff = false;            // left for its turn: an earlier turn writes it
  std::optional<PreparedPicture> prepared;
};

// While it lives no worker starts a picture, none is running, and the
// workers hold no buffers, so that one conversion has the whole budget.
class PictureTurns::Pause {
 public:
  explicit Pause(PictureTurns& turns) : turns_(turns) {
    MutexLock lock(turns_.mutex_);
    turns_.paused_ = true;
    turns_.waitUntil([this]() REQUIRES(turns_.mutex_) { return turns_.running_ == 0; });
    for (auto& converter : turns_.converters_) converter->releaseBuffers();
    lock.unlock();
    ReturnFreedMemory();
  }
  ~Pause() {
    turns_.atTurn_.releaseBuffers();
    ReturnFreedMemory();
    const MutexLock lock(turns_.mutex_);
    turns_.paused_ = false;
    turns_.changed_.notifyAll();
  }
  Pause(const Pause&) = delete;
  Pause& operator=(const Pause&) = delete;

 private:
  PictureTurns& turns_;
};

PictureTurns::PictureTurns(PictureOpener openPicture, TurnBatch batch, int workers)
    : atTurn_(openPicture), batch_(std::move(batch)), slots_(batch_.pictures.size()) {
  // On one processor a worker would only take turns with this thread.
  if (workers <= 1 || batch_.pictures.empty()) return;
  workers = static_cast<int>(std::min(batch_.pictures.size(), static_cast<std::size_t>(workers)));
  lookAhead_ = LookAhead(batch_, workers);
  writtenBy_ = EarlierPicturesWriting(batch_);
  const std::uint64_t share = WholeMemoryBudgetBytes() / static_cast<std::uint64_t>(workers);
  for (int i = 0; i < workers; ++i) {
    converters_.push_back(std::make_unique<PictureConverter>(atTurn_.opener()));
    try {
      workers_.emplace_back(&PictureTurns::work, this, std::ref(*converters_.back()), share);
    } catch (const std::system_error&) {
      // Fewer threads than asked for still work; none leaves it to the turns.
      converters_.pop_back();
      break;
    }
  }
}

PictureTurns::~PictureTurns() {
  {
    const MutexLock lock(mutex_);
    stopping_ = true;
    changed_.notifyAll();
  }
  for (std::thread& worker : workers_) worker.join();
}

void PictureTurns::work(PictureConverter& converter, std::uint64_t budgetShare) {
  const MemoryBudgetShare share(budgetShare);
  MutexLock lock(mutex_);
  for (;;) {
    changed_.wait(mutex_, [this]() REQUIRES(mutex_) {
      return stopping_ ||
             (!paused_ && (again_ || (nextToPrepare_ < slots_.size() &&
                                      nextToPrepare_ < turn_ + lookAhead_ + putOff_)));
    });
    if (stopping_) return;
    const bool now = again_.has_value();
    const std::size_t index = now ? *std::exchange(again_, std::nullopt) : nextToPrepare_++;
    Slot& slot = slots_[index];
    // Read before that output is written, it would have to be read again:
    // the worker goes on to the next picture instead.
    if (!now && writtenBy_[index] != kNoPicture && writtenBy_[index] >= written_.size()) {
      slot.putOff = true;
      ++putOff_;
      changed_.notifyAll();
      continue;
    }
    slot.outputsBefore = written_.size();
    ++running_;
    lock.unlock();
    PreparedPicture prepared = converter.prepare(batch_.pictures[index], batch_.boxHeight,
                                                 batch_.boxWidth, batch_.baseColour);
    lock.lock();
    slot.prepared = std::move(prepared);
    --running_;
    changed_.notifyAll();
  }
}

void PictureTurns::setWhileWaiting(std::function<void()> whileWaiting) {
  whileWaiting_ = std::move(whileWaiting);
}

void PictureTurns::convertTurn(const std::string& source) {
  std::size_t index = 0;
  {
    const MutexLock lock(mutex_);
    if (turn_ >= batch_.pictures.size() || batch_.pictures[turn_] != source) {
      throw std::logic_error("picture out of turn: " + source);
    }
    index = turn_;
    if (workers_.empty()) ++turn_;
  }
  if (workers_.empty()) {
    atTurn_.convert(source, batch_.boxHeight, batch_.boxWidth, batch_.baseColour);
    return;
  }
  PreparedPicture prepared = waitForPrepared(index);
  if (!prepared.ranOutOfMemory() && mayHaveReadLaterOutput(source, index)) {
    prepared = prepareAgain(index);
  }
  if (prepared.ranOutOfMemory()) {
    convertAlone(source);
  } else {
    prepared.commit();
  }
  const MutexLock lock(mutex_);
  written_.push_back(prepared.outputPath());
}

PreparedPicture PictureTurns::waitForPrepared(std::size_t index) {
  const MutexLock lock(mutex_);
  Slot& slot = slots_[index];
  waitUntil([&]() REQUIRES(mutex_) { return slot.prepared.has_value() || slot.putOff; });
  PreparedPicture prepared;
  if (slot.putOff) {
    slot.putOff = false;
    --putOff_;
    prepared = prepareNow(index);
  } else {
    prepared = takeWhenPrepared(index);
  }
  ++turn_;
  changed_.notifyAll();
  return prepared;
}

PreparedPicture PictureTurns::prepareAgain(std::size_t index) {
  const MutexLock lock(mutex_);
  return prepareNow(index);
}

// Every earlier output is on disk by now, so what a worker reads is what
// one conversion after another would read. The other workers go on
// meanwhile and keep their buffers: pausing them and handing their memory
// back would make a batch that holds its own outputs slower on several
// processors than on one.
PreparedPicture PictureTurns::prepareNow(std::size_t index) {
  again_ = index;
  changed_.notifyAll();
  return takeWhenPrepared(index);
}

PreparedPicture PictureTurns::takeWhenPrepared(std::size_t index) {
  waitUntil([&]() REQUIRES(mutex_) { return slots_[index].prepared.has_value(); });
  PreparedPicture prepared = std::move(*slots_[index].prepared);
  slots_[index].prepared.reset();
  return prepared;
}

bool PictureTurns::mayHaveReadLaterOutput(const std::string& source, std::size_t index) const {
  const std::filesystem::path sourcePath = PathFromUtf8(source);
  // Only this thread adds outputs, so they can be read without the lock. A
  // worker set the slot's count before it handed the picture over, and
  // touches the slot again only when this thread asks it to.
  const std::size_t outputsBefore = slots_[index].outputsBefore;
  return std::any_of(written_.begin() + static_cast<std::ptrdiff_t>(outputsBefore), written_.end(),
                     [&](const std::string& output) {
                       return IsSameFile(sourcePath, PathFromUtf8(output));
                     });
}

void PictureTurns::convertAlone(const std::string& source) {
  const Pause pause(*this);
  atTurn_.convert(source, batch_.boxHeight, batch_.boxWidth, batch_.baseColour);
}

void PictureTurns::waitUntil(const std::function<bool()>& done) {
  while (!changed_.waitFor(mutex_, kRepaintInterval, done)) {
    const MutexUnlock unlocked(mutex_);
    if (whileWaiting_) whileWaiting_();
  }
}

int BatchWorkerCount() {
  const std::uint64_t byMemory = std::max<std::uint64_t>(1, WholeMemoryBudgetBytes() / kWorkerMemory);
  return static_cast<int>(std::min<std::uint64_t>(UsableProcessorCount(), byMemory));
}

}  // namespace qf
