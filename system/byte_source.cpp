#include "system/byte_source.h"

#include <algorithm>
#include <cstring>

namespace qf {

std::size_t MemorySource::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
  if (offset >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(into.size(), bytes_.size() - offset);
  std::memcpy(into.data(), bytes_.data() + offset, count);
  return count;
}

std::size_t BufferedReader::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
  // A read as large as the window gains nothing from it.
  if (into.size() >= kWindowBytes) return source_.readAt(offset, into);
  const bool inWindow = offset >= windowAt_ && offset - windowAt_ + into.size() <= window_.size();
  if (!inWindow) {
    window_.resize(kWindowBytes);
    window_.resize(source_.readAt(offset, window_));
    windowAt_ = offset;
  }
  const std::uint64_t from = offset - windowAt_;
  const std::size_t count = std::min<std::uint64_t>(into.size(), window_.size() - std::min<std::uint64_t>(from, window_.size()));
  std::memcpy(into.data(), window_.data() + from, count);
  return count;
}

}  // namespace qf
