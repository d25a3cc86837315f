#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

// Our stand-ins for the Windows private-profile calls: each call reads the
// file anew (platform/profile_document.h has the reading and writing
// rules), and each write updates the file at once, safely.

// The value of `key` in `section` of `file`, or `defaultText` when the
// file, the section or the key is missing. A key with an empty value
// gives the empty text.
std::string ReadProfileValue(std::string_view section, std::string_view key,
                             std::string_view defaultText,
                             const std::filesystem::path& file);

// Writes key=value into `file`, creating it when missing. False when the
// file cannot be read or written; it then stays as it was.
bool WriteProfileValue(std::string_view section, std::string_view key,
                       std::string_view value, const std::filesystem::path& file);

}  // namespace qf
