#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace qf {

// The contents of the section called `name` in the ELF file at `path`
// (32 or 64 bit, either byte order). Empty when the file cannot be read, is
// no ELF file, has no such section, or when anything about the section
// headers points outside the file: the file may be damaged or hostile.
// Sections larger than `maxSize` count as absent rather than being read.
std::optional<std::vector<std::uint8_t>> ReadElfSection(const std::filesystem::path& path,
                                                        std::string_view name,
                                                        std::size_t maxSize);

}  // namespace qf
