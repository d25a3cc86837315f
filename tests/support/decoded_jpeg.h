#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qf::test {

// A JPEG decoded back with libjpeg to 8-bit R, G, B, for checking output.
struct DecodedJpeg {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  const std::uint8_t* pixel(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

// Fails the calling test (and returns an empty picture) on bad data.
DecodedJpeg DecodeJpeg(const std::vector<std::uint8_t>& bytes);
DecodedJpeg DecodeJpegFile(const std::filesystem::path& path);

}  // namespace qf::test
