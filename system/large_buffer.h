#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qf {

// Memory for a picture-sized buffer. A large one is taken from the system
// apart from the heap, so that it never splits the room the decoders'
// short-lived blocks reuse from one picture to the next, and the system
// may back it with large pages: touching a fresh frame then costs a few
// page faults instead of one for every 4 KiB. Throws std::bad_alloc.
void* AllocateLargeBuffer(std::size_t bytes);
// `bytes` as allocated.
void FreeLargeBuffer(void* buffer, std::size_t bytes) noexcept;

// A std::vector allocator for such buffers that leaves new elements
// uninitialised: their users write every byte they later read, so zeroing
// them first would only touch the memory twice.
template <class T>
struct LargeBufferAllocator {
  using value_type = T;

  LargeBufferAllocator() = default;
  template <class U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(AllocateLargeBuffer(count * sizeof(T))); }
  void deallocate(T* buffer, std::size_t count) noexcept { FreeLargeBuffer(buffer, count * sizeof(T)); }

  template <class U>
  void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Arguments>
  void construct(U* at, Arguments&&... arguments) {
    ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
  }

  friend bool operator==(const LargeBufferAllocator&, const LargeBufferAllocator&) { return true; }
};

// Bytes of a picture file, a decoded frame or a fit box.
using PixelBytes = std::vector<std::uint8_t, LargeBufferAllocator<std::uint8_t>>;

}  // namespace qf
