#include "bench/output_check.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/box.h"

namespace qf::bench {
namespace {

// Width and height from the frame header of a baseline or progressive JPEG.
std::pair<int, int> JpegSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  for (size_t i = 2; i + 9 < bytes.size();) {
    if (bytes[i] != 0xFF) break;
    const int marker = bytes[i + 1];
    const size_t length = bytes[i + 2] << 8 | bytes[i + 3];
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)
      return {bytes[i + 7] << 8 | bytes[i + 8], bytes[i + 5] << 8 | bytes[i + 6]};
    i += 2 + length;
  }
  return {0, 0};
}

}  // namespace

void CheckOutput(const std::filesystem::path& output) {
  const auto [width, height] = JpegSize(output);
  if (width != kBoxWidth || height != kBoxHeight)
    throw std::runtime_error("no " + std::to_string(kBoxWidth) + "x" + std::to_string(kBoxHeight) +
                             " JPEG at " + output.string());
}

}  // namespace qf::bench
