#pragma once

#include <stdexcept>
#include <string>

namespace qf {

// A failure that reaches the user as it stands: the message is UTF-8 text
// meant for the error box.
class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qf
