#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace qf {

// Puts `content` at `target` with permissions `mode`, through a new file in
// the same folder that is renamed over it: readers see the old file or the
// whole new one, and a symbolic link at `target` is replaced, not followed.
// Returns false, leaving `target` as it was and no file behind, on failure.
// Unlike ReplaceFileContents (platform/atomic_file.h), which saves through
// links and keeps the old permissions, this puts a new file at the name
// itself, so a link someone left at the name cannot send the write elsewhere.
bool ReplaceFile(const std::filesystem::path& target, std::string_view content,
                 mode_t mode);

}  // namespace qf
