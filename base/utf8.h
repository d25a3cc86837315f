#pragma once

#include <cstddef>
#include <string_view>

namespace qf {

// True for the bytes that continue a UTF-8 sequence rather than start one.
constexpr bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence starting at `text[at]`; 0 when
// there is none (overlong forms, surrogates, cut-short sequences).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

}  // namespace qf
