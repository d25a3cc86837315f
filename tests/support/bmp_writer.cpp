#include "tests/support/bmp_writer.h"

#include <cstdlib>
#include <random>

namespace qf::test {

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const BmpSpec& spec) {
  std::mt19937 random(spec.seed);
  const bool core = spec.headerBytes == 12;
  const std::size_t rowBytes = (static_cast<std::size_t>(spec.width) * spec.bitsPerPixel + 31) / 32 * 4;
  const std::size_t rows = static_cast<std::size_t>(std::abs(spec.height));
  std::vector<std::uint8_t> info;
  Put(info, spec.headerBytes, 4);
  if (core) {
    Put(info, static_cast<std::uint16_t>(spec.width), 2);
    Put(info, static_cast<std::uint16_t>(spec.height), 2);
    Put(info, 1, 2);
    Put(info, spec.bitsPerPixel, 2);
  } else {
    Put(info, static_cast<std::uint32_t>(spec.width), 4);
    Put(info, static_cast<std::uint32_t>(spec.height), 4);
    Put(info, 1, 2);
    Put(info, spec.bitsPerPixel, 2);
    Put(info, spec.compression, 4);
    Put(info, rowBytes * rows, 4);
    Put(info, 2835, 4);
    Put(info, 2835, 4);
    Put(info, spec.coloursUsed, 4);
    Put(info, 0, 4);
    const bool v4 = spec.headerBytes >= 108;
    if (v4 || spec.compression == 3) {
      for (int m = 0; m < (v4 ? 4 : 3); ++m) Put(info, spec.masks[m], 4);
    }
    // The rest of a longer header: colour space and the like, all zero.
    const std::size_t headerEnd = spec.headerBytes + (!v4 && spec.compression == 3 ? 12 : 0);
    while (info.size() < headerEnd) info.push_back(0);
  }
  if (spec.bitsPerPixel <= 8) {
    const std::uint32_t colours = spec.coloursUsed != 0 ? spec.coloursUsed : 1u << spec.bitsPerPixel;
    for (std::uint32_t i = 0; i < colours * (core ? 3 : 4); ++i) info.push_back(static_cast<std::uint8_t>(random()));
  }
  for (std::uint32_t i = 0; i < spec.gapBeforePixels; ++i) info.push_back(0xEE);

  std::vector<std::uint8_t> file = {'B', 'M'};
  Put(file, 14 + info.size() + rowBytes * rows, 4);
  Put(file, 0, 4);
  Put(file, 14 + info.size(), 4);
  file.insert(file.end(), info.begin(), info.end());
  for (std::size_t i = 0; i < rowBytes * rows; ++i) file.push_back(static_cast<std::uint8_t>(random()));
  return file;
}

}  // namespace qf::test
