#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "system/system_calls.h"

namespace qf {

// Writes `bytes` to a new file beside `target`, brings it to the disk and
// renames it over `target`: readers see the old file or the whole new one,
// and whatever stood at the name (a symbolic link included) is replaced, not
// written through. The new file has the permissions of any new file, or of
// any new program when `executable`.
// Returns the failure; then `target` stays as it was and no temporary file
// remains.
std::error_code RenameNewFileOver(const std::filesystem::path& target, std::string_view bytes,
                                  bool executable = false);

// Makes `bytes` the whole content of `file` so that a crash, a full disk or
// any failure leaves either the old file or the new one, never a mix: the
// bytes go to a temporary file in the same folder, reach the disk, and then
// take the file's place. A symbolic link is followed and stays a link. An
// existing file keeps its permission bits (and, where allowed, its owner).
// A file or folder that is write-protected (system/files.h) is refused,
// and so is anything at the path that is not a regular file.
// Returns the failure, or an empty error_code on success. On failure the
// file stays as it was and no temporary file remains. The calls that write
// and rename go through `calls`.
std::error_code ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                                    SystemCalls& calls = DirectCalls());

}  // namespace qf
