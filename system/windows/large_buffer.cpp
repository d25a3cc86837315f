#include "system/large_buffer.h"

#include <windows.h>

#include <cstdlib>

namespace qf {
namespace {

// Below this the heap serves better than whole pages of their own.
constexpr std::size_t kOwnPages = std::size_t{2} << 20;

}  // namespace

void* AllocateLargeBuffer(std::size_t bytes) {
  if (bytes < kOwnPages) {
    void* buffer = std::malloc(bytes == 0 ? 1 : bytes);
    if (!buffer) throw std::bad_alloc();
    return buffer;
  }
  void* buffer = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!buffer) throw std::bad_alloc();
  return buffer;
}

void FreeLargeBuffer(void* buffer, std::size_t bytes) noexcept {
  if (bytes < kOwnPages) {
    std::free(buffer);
    return;
  }
  ::VirtualFree(buffer, 0, MEM_RELEASE);
}

}  // namespace qf
