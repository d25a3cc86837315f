#pragma once

#include <cstdint>

namespace qf::test {

// The id of a child process that was started and has ended: an id that no
// process holds, until the system gives it out again.
std::uint32_t EndedProcessId();

}  // namespace qf::test
