#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qf {

// The version block (formats/version_block.h) that a program file carries,
// read whole in one go: a version resource on Windows, the ELF section
// kVersionSectionName here, cut to the length its root node gives. Empty
// when the file cannot be read or has no block, or none that holds
// together.
std::vector<std::uint8_t> ReadVersionBlock(const std::filesystem::path& programFile);

}  // namespace qf
