#include "codecs/picture_completeness.h"

#include <algorithm>
#include <cstdlib>

namespace qf {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;  // OS/2 1.x
constexpr std::uint32_t kInfoHeaderBytes = 40;

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool Uncompressed(std::uint32_t compression) {
  constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
  return compression == kRgb || compression == kBitFields || compression == kAlphaBitFields;
}

}  // namespace

bool BmpPixelDataComplete(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderBytes + 4) return false;
  const std::uint64_t pixelOffset = ReadU32(bytes, 10);
  const std::uint32_t headerBytes = ReadU32(bytes, 14);
  if (bytes.size() < kFileHeaderBytes + std::min<std::uint32_t>(headerBytes, kInfoHeaderBytes)) {
    return false;
  }

  std::uint64_t width = 0, height = 0, bitsPerPixel = 0;
  if (headerBytes == kCoreHeaderBytes) {
    width = ReadU16(bytes, 18);
    height = ReadU16(bytes, 20);
    bitsPerPixel = ReadU16(bytes, 24);
  } else if (headerBytes >= kInfoHeaderBytes) {
    if (!Uncompressed(ReadU32(bytes, 30))) return true;
    width = ReadU32(bytes, 18);  // a negative width is bad data; Qt refuses it
    height = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(ReadU32(bytes, 22))));
    bitsPerPixel = ReadU16(bytes, 28);
  } else {
    return true;
  }
  const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
  if (pixelOffset > bytes.size()) return false;
  return rowBytes == 0 || height <= (bytes.size() - pixelOffset) / rowBytes;  // no overflow
}

}  // namespace qf
