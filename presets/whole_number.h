#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qf {

// Reads a text as a 32-bit whole number the way the settings file and the
// command line expect: leading spaces, an optional sign, then decimal
// digits or hexadecimal digits after "$", "x", "X", "0x" or "0X", and
// nothing after the last digit. Hexadecimal 80000000..FFFFFFFF stands for
// the negative numbers of the same 32 bits. Anything else is no number.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// The number in `text`, or `fallback` when the text holds none.
std::int32_t WholeNumberOr(std::string_view text, std::int32_t fallback);

}  // namespace qf
