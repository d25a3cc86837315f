#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "formats/profile_document.h"

namespace qf {

// The document in `file`; an empty one when the file is missing. `error`
// tells of a file that is there but cannot be read (a folder, a pipe, one
// larger than ProfileDocument::kMaxFileBytes).
ProfileDocument LoadProfileFile(const std::filesystem::path& file, std::error_code& error);

// The value of `key` in `section` of the document in `file`, or
// `defaultText` when the file cannot be read or lacks the section or key.
std::string ProfileFileValue(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultText);

// Writes the document over `file` in one step (system/atomic_file.h).
std::error_code SaveProfileFile(const ProfileDocument& document, const std::filesystem::path& file);

}  // namespace qf
