#pragma once

#include <string>

namespace qf {

// The system's text for one of its error codes (errno on POSIX systems;
// GetLastError codes and HRESULTs on Windows), without the blanks, line
// ends and full stops that trail it. Empty when the system has no text.
std::string SystemErrorText(int errorCode);

}  // namespace qf
