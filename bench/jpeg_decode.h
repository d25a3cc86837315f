#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qf::bench {

struct DecodedSize {
  int width = 0;
  int height = 0;
};

// Decodes a JPEG to RGB at `eighths`/8 of its size, or at the scale our
// converter picks when `eighths` is 0. `pixels` keeps its capacity from one
// picture to the next. Throws std::runtime_error with libjpeg's message.
DecodedSize DecodeRgbJpeg(std::span<const std::uint8_t> bytes, unsigned eighths,
                          std::vector<std::uint8_t>& pixels);

}  // namespace qf::bench
