#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qf {

// Reads a text as a 32-bit signed whole number; nothing when it is not one.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

}  // namespace qf
