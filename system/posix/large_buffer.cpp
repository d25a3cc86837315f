#include "system/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qf {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t WholeLargePages(std::size_t bytes) {
  return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

}  // namespace

void* AllocateLargeBuffer(std::size_t bytes) {
  if (bytes < kLargePage) {
    void* buffer = std::malloc(bytes == 0 ? 1 : bytes);
    if (!buffer) throw std::bad_alloc();
    return buffer;
  }
  if (bytes > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
  // Mapped with a large page of slack, then cut to a large-page boundary.
  const std::size_t whole = WholeLargePages(bytes);
  void* mapped = ::mmap(nullptr, whole + kLargePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::size_t tail = kLargePage - (aligned - start);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + whole), tail);
  // Only advice: without large pages the buffer works the same.
  ::madvise(reinterpret_cast<void*>(aligned), whole, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLargeBuffer(void* buffer, std::size_t bytes) noexcept {
  if (bytes < kLargePage) {
    std::free(buffer);
    return;
  }
  ::munmap(buffer, WholeLargePages(bytes));
}

}  // namespace qf
