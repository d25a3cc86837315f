#include "system/system_error.h"

#include <cstring>

namespace qf {

std::string SystemErrorText(int errorCode) {
  std::string text = std::strerror(errorCode);
  while (!text.empty() &&
         (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

}  // namespace qf
