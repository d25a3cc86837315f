#pragma once

#include <functional>
#include <string_view>

namespace qf {

// The system calls of a safe save pass through here one at a time, so that
// a test can fail any one of them or look at the disk between two of them,
// as a crash there would leave it. The program uses DirectCalls(), which
// only makes each call. Calls that tidy up after a failure do not pass
// through: they are no step of the save.
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;

  // Makes `call` and returns what it returns: 0, or the system's error code
  // (errno, GetLastError). `name` is the system's name for the call.
  virtual int make(std::string_view /*name*/, const std::function<int()>& call) { return call(); }
};

SystemCalls& DirectCalls();

}  // namespace qf
