#pragma once

#include <cstdint>

namespace qf {

// How many bytes one conversion may ask for at once: half the machine's
// physical memory, or the calling thread's share of it while a
// MemoryBudgetShare lives on that thread. Beyond that a picture or box is
// refused with a clear error rather than letting the system kill the
// process.
std::uint64_t MemoryBudgetBytes();

// Half the machine's physical memory, whatever the thread.
std::uint64_t WholeMemoryBudgetBytes();

// Lowers MemoryBudgetBytes() on the thread that makes it, until it is
// destroyed: each of several conversions running at once gets its part.
class MemoryBudgetShare {
 public:
  explicit MemoryBudgetShare(std::uint64_t bytes);
  ~MemoryBudgetShare();
  MemoryBudgetShare(const MemoryBudgetShare&) = delete;
  MemoryBudgetShare& operator=(const MemoryBudgetShare&) = delete;

 private:
  std::uint64_t previous_;
};

}  // namespace qf
