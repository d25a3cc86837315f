#pragma once

#include <cstdint>

namespace qf {

// The id the system gives the running process.
std::uint32_t CurrentProcessId();

// True while a process of that id exists, also one the caller may not
// touch; false only when the system says there is none. An id reused by
// another program counts as running.
bool IsProcessRunning(std::uint32_t processId);

}  // namespace qf
