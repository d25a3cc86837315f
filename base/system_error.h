#pragma once

#include <string>

namespace qf {

// The system's text for an error code (errno here), without the blanks,
// line ends and full stops that trail it.
std::string SystemErrorText(int errorCode);

}  // namespace qf
