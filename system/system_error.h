#pragma once

#include <string>

namespace qf {

// The system's text for one of its error codes (errno on POSIX systems),
// without the blanks, line ends and full stops that trail it.
std::string SystemErrorText(int errorCode);

}  // namespace qf
