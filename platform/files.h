#pragma once

#include <cstddef>
#include <filesystem>

namespace qf {

// True when `path` exists and must not be written: the system refuses write
// access, or its mode has no write bit at all. The second rule keeps a file
// the user marked read-only safe even when the program runs as root.
bool IsWriteProtected(const std::filesystem::path& path);

// The folder a file is in; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// Writes all `size` bytes to `descriptor`, going on after short writes and
// interrupted calls. Returns 0, or the error (ENOSPC when the system takes
// nothing more).
int WriteAllBytes(int descriptor, const void* data, std::size_t size);

}  // namespace qf
