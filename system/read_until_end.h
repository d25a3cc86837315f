#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "system/files.h"

namespace qf {

// The read loop of ReadRegularFile, the same for every system: `read(data,
// wanted, got)` reads up to `wanted` bytes of the open file and returns 0 or
// the system's error code. `expected` is the file's size as the system
// gives it; `tooLarge` the system's code for a file beyond `maxBytes`.
template <class Bytes, class Read>
std::optional<FileReadFailure> ReadUntilEnd(Read read, Bytes& bytes, std::uint64_t expected,
                                            std::uint64_t maxBytes, int tooLarge) {
  if (expected > maxBytes) return FileReadFailure{FileReadFailure::kSize, tooLarge};
  // Small files grow by doubling from the first chunk; big ones are sized
  // up front, one byte more than expected so that the loop sees the end
  // without growing the buffer.
  constexpr std::size_t kFirstChunk = 1 << 16;
  std::size_t used = 0;
  // Nothing of the last file is kept, so a larger buffer need not copy it.
  bytes.clear();
  bytes.resize(std::max<std::size_t>(kFirstChunk, std::size_t(expected) + 1));
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    std::size_t got = 0;
    if (const int error = read(bytes.data() + used, bytes.size() - used, got)) {
      return FileReadFailure{FileReadFailure::kRead, error};
    }
    if (got == 0) break;
    used += got;
    // A file that grows while it is read stops at the limit too.
    if (used > maxBytes) return FileReadFailure{FileReadFailure::kSize, tooLarge};
  }
  bytes.resize(used);
  return std::nullopt;
}

}  // namespace qf
