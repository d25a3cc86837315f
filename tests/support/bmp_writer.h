#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qf::test {

// An uncompressed BMP to write, its colour table and pixel bytes made up
// from `seed` so that every bit of them varies.
struct BmpPicture {
  int width = 0;
  int height = 0;          // negative: stored top-down
  int bitsPerPixel = 24;
  std::uint32_t headerBytes = 40;  // 12, 40, 64, 108 or 124
  std::uint32_t compression = 0;   // 0 none, 3 colour masks
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha (alpha from 108 bytes on)
  std::uint32_t coloursUsed = 0;   // 0: the full table for the depth
  std::uint32_t gapBeforePixels = 0;
  unsigned seed = 1;
};

std::vector<std::uint8_t> EncodeBmp(const BmpPicture& picture);


}  // namespace qf::test
