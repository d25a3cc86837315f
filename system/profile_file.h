#pragma once

#include <filesystem>
#include <system_error>

#include "formats/profile_document.h"

namespace qf {

// The document in `file`; an empty one when the file is missing. `error`
// tells of a file that is there but cannot be read (a folder, a pipe, one
// larger than ProfileDocument::kMaxFileBytes).
ProfileDocument LoadProfileFile(const std::filesystem::path& file, std::error_code& error);

// Writes the document over `file` in one step (system/atomic_file.h).
std::error_code SaveProfileFile(const ProfileDocument& document, const std::filesystem::path& file);

}  // namespace qf
