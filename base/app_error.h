#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "base/messages.h"

namespace qf {

// A failure that reaches the user as it stands: the message is UTF-8 text
// meant for the error box.
class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  explicit AppError(Failure failure)
      : std::runtime_error(std::string(MessageOf(failure))), failure_(failure) {}

  // The kind when the error was made from one.
  std::optional<Failure> failure() const { return failure_; }

 private:
  std::optional<Failure> failure_;
};

}  // namespace qf
