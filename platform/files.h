#pragma once

#include <filesystem>

namespace qf {

// True when `path` exists and must not be written: the system refuses write
// access, or its mode has no write bit at all. The second rule keeps a file
// the user marked read-only safe even when the program runs as root.
bool IsWriteProtected(const std::filesystem::path& path);

}  // namespace qf
