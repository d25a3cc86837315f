#include "app/error_text.h"

#include "base/messages.h"

namespace qf {
namespace {

std::string InnermostMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::nested_exception& outer) {
    if (outer.nested_ptr()) return InnermostMessage(outer.nested_ptr());
    if (const auto* plain = dynamic_cast<const std::exception*>(&outer)) return plain->what();
  } catch (const std::exception& plain) {
    return plain.what();
  } catch (...) {
  }
  return std::string(MessageOf(Notice::kUnknownFailure));
}

// In UTF-8 a character beyond ASCII ends in a byte of 0x80 or more, so the
// last byte alone tells whether the last character sorts above ".".
std::string WithFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace

std::string ErrorBoxText(std::exception_ptr error) {
  return WithFullStop(InnermostMessage(error));
}

}  // namespace qf
