#include "tests/support/ended_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace qf::test {

std::uint32_t EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  if (child < 0 || ::waitpid(child, nullptr, 0) != child) throw std::runtime_error("no child process");
  return std::uint32_t(child);
}

}  // namespace qf::test
