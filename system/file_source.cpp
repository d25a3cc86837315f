#include "system/file_source.h"

#include <algorithm>
#include <cstring>

#include "base/app_error.h"
#include "system/memory_budget.h"

namespace qf {

std::size_t FileSource::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
  if (wholeRead_) {
    if (offset >= wholeBytes_.size()) return 0;
    const std::size_t count = std::min<std::size_t>(into.size(), wholeBytes_.size() - offset);
    std::memcpy(into.data(), wholeBytes_.data() + offset, count);
    return count;
  }
  std::size_t done = 0;
  while (done < into.size() && offset + done < size_) {
    const std::size_t count = readOnce(offset + done, into.subspan(done));
    if (count == 0) break;  // the file was cut short since it was opened
    done += count;
  }
  return done;
}

std::span<const std::uint8_t> FileSource::whole() {
  if (!wholeRead_) {
    if (size_ > MemoryBudgetBytes()) throw AppError(Failure::kOutOfResources);
    // Nothing of the last file is kept, so a larger buffer need not copy it.
    wholeBytes_.clear();
    wholeBytes_.resize(static_cast<std::size_t>(size_));
    wholeBytes_.resize(readAt(0, wholeBytes_));
    wholeRead_ = true;
  }
  return wholeBytes_;
}

}  // namespace qf
