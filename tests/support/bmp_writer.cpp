#include "tests/support/bmp_writer.h"

#include <cstdlib>
#include <random>

namespace qf::test {

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const BmpPicture& picture) {
  std::mt19937 random(picture.seed);
  const bool core = picture.headerBytes == 12;
  const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) * picture.bitsPerPixel + 31) / 32 * 4;
  const std::size_t rows = static_cast<std::size_t>(std::abs(picture.height));
  std::vector<std::uint8_t> info;
  Put(info, picture.headerBytes, 4);
  if (core) {
    Put(info, static_cast<std::uint16_t>(picture.width), 2);
    Put(info, static_cast<std::uint16_t>(picture.height), 2);
    Put(info, 1, 2);
    Put(info, picture.bitsPerPixel, 2);
  } else {
    Put(info, static_cast<std::uint32_t>(picture.width), 4);
    Put(info, static_cast<std::uint32_t>(picture.height), 4);
    Put(info, 1, 2);
    Put(info, picture.bitsPerPixel, 2);
    Put(info, picture.compression, 4);
    Put(info, rowBytes * rows, 4);
    Put(info, 2835, 4);
    Put(info, 2835, 4);
    Put(info, picture.coloursUsed, 4);
    Put(info, 0, 4);
    const bool v4 = picture.headerBytes >= 108;
    if (v4 || picture.compression == 3) {
      for (int m = 0; m < (v4 ? 4 : 3); ++m) Put(info, picture.masks[m], 4);
    }
    // The rest of a longer header: colour space and the like, all zero.
    const std::size_t headerEnd = picture.headerBytes + (!v4 && picture.compression == 3 ? 12 : 0);
    while (info.size() < headerEnd) info.push_back(0);
  }
  if (picture.bitsPerPixel <= 8) {
    const std::uint32_t colours = picture.coloursUsed != 0 ? picture.coloursUsed : 1u << picture.bitsPerPixel;
    for (std::uint32_t i = 0; i < colours * (core ? 3 : 4); ++i) info.push_back(static_cast<std::uint8_t>(random()));
  }
  for (std::uint32_t i = 0; i < picture.gapBeforePixels; ++i) info.push_back(0xEE);

  std::vector<std::uint8_t> file = {'B', 'M'};
  Put(file, 14 + info.size() + rowBytes * rows, 4);
  Put(file, 0, 4);
  Put(file, 14 + info.size(), 4);
  file.insert(file.end(), info.begin(), info.end());
  for (std::size_t i = 0; i < rowBytes * rows; ++i) file.push_back(static_cast<std::uint8_t>(random()));
  return file;
}

}  // namespace qf::test
