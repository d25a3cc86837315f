#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace qf {

// The version block (formats/version_block.h) that a program file carries:
// a version resource on Windows, the ELF section kVersionSectionName here.
// Read in two steps, as Windows offers it: the size, then the bytes.

// Size in bytes of the file's version block; 0 when it has none, or none
// that holds together.
std::uint32_t VersionInfoSize(const std::filesystem::path& programFile);

// Copies the version block, up to buffer.size() bytes, into `buffer`.
// False when the file has no version block.
bool ReadVersionInfo(const std::filesystem::path& programFile, std::span<std::uint8_t> buffer);

}  // namespace qf
