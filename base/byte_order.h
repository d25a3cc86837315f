#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qf {

// The unsigned number in bytes [at, at + width) in the given byte order.
// The caller has checked that those bytes exist; width is at most 8.
inline std::uint64_t ReadUnsigned(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width,
                                  bool bigEndian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    value = value << 8 | bytes[at + (bigEndian ? i : width - 1 - i)];
  }
  return value;
}

}  // namespace qf
