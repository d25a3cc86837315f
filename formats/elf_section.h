#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qf {

// The section called `name` in the ELF file whose bytes are `file` (32 or
// 64 bit, either byte order), as the part of `file` it takes up. None when
// the bytes are no ELF file, have no such section, or when anything about
// the section headers points outside them: the file may be damaged or
// hostile. Sections larger than `maxSize` count as absent.
std::optional<std::span<const std::uint8_t>> FindElfSection(std::span<const std::uint8_t> file,
                                                            std::string_view name,
                                                            std::size_t maxSize);

}  // namespace qf
