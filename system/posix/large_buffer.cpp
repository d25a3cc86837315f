#include "system/large_buffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>

namespace qf {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

void* AllocateLargeBuffer(std::size_t bytes) {
  if (bytes < kLargePage) {
    void* buffer = std::malloc(bytes == 0 ? 1 : bytes);
    if (!buffer) throw std::bad_alloc();
    return buffer;
  }
  if (bytes > std::numeric_limits<std::size_t>::max() - kLargePage) throw std::bad_alloc();
  const std::size_t whole = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* buffer = std::aligned_alloc(kLargePage, whole);
  if (!buffer) throw std::bad_alloc();
  // Only advice: without large pages the buffer works the same.
  ::madvise(buffer, whole, MADV_HUGEPAGE);
  return buffer;
}

void FreeLargeBuffer(void* buffer) noexcept { std::free(buffer); }

}  // namespace qf
