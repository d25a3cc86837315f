#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

// The private-profile calls: the system's own on Windows, elsewhere our
// stand-ins with the same reading and writing rules
// (formats/profile_document.h). Each call reads the file anew, and each
// write updates the file at once, safely: a crash leaves the old file or
// the new one.

// The value of `key` in `section` of `file`, or `defaultText` when the
// file, the section or the key is missing. A key with an empty value
// gives the empty text.
std::string ReadProfileValue(std::string_view section, std::string_view key,
                             std::string_view defaultText,
                             const std::filesystem::path& file);

// Writes key=value into `file`, creating it when missing. False when the
// file cannot be read or written, is marked read-only, or the texts cannot
// stand on one line (ProfileDocument::CanHold); it then stays as it was.
bool WriteProfileValue(std::string_view section, std::string_view key,
                       std::string_view value, const std::filesystem::path& file);

}  // namespace qf
