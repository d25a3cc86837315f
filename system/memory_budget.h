#pragma once

#include <cstdint>

namespace qf {

// How many bytes one conversion may ask for at once: half the machine's
// physical memory. Beyond that a picture or box is refused with a clear
// error rather than letting the system kill the process.
std::uint64_t MemoryBudgetBytes();

}  // namespace qf
