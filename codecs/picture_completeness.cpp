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

// Skips a chain of GIF data sub-blocks starting at `at`; returns the
// position after its zero-length terminator, or 0 when the file ends first.
std::size_t SkipSubBlocks(std::span<const std::uint8_t> bytes, std::size_t at) {
  while (at < bytes.size()) {
    const std::size_t length = bytes[at++];
    if (length == 0) return at;
    at += length;
  }
  return 0;
}

std::size_t ColourTableBytes(std::uint8_t packedFields) {
  return (packedFields & 0x80) ? 3u << ((packedFields & 0x07) + 1) : 0;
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

bool GifFirstFrameComplete(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kScreenDescriptorEnd = 13;
  constexpr std::uint8_t kExtension = 0x21, kImage = 0x2C;
  constexpr std::size_t kImageDescriptorBytes = 10;  // separator included
  if (bytes.size() < kScreenDescriptorEnd) return false;
  std::size_t at = kScreenDescriptorEnd + ColourTableBytes(bytes[10]);
  while (at < bytes.size()) {
    const std::uint8_t introducer = bytes[at];
    if (introducer == kExtension) {
      at = at + 2 < bytes.size() ? SkipSubBlocks(bytes, at + 2) : 0;
      if (at == 0) return false;
    } else if (introducer == kImage) {
      if (at + kImageDescriptorBytes + 1 > bytes.size()) return false;
      at += kImageDescriptorBytes + ColourTableBytes(bytes[at + 9]) + 1;  // + LZW code size
      return SkipSubBlocks(bytes, at) != 0;
    } else {
      return false;  // trailer or garbage before any image
    }
  }
  return false;
}

bool FirstFrameComplete(std::span<const std::uint8_t> bytes, PictureFormat format) {
  if (format == PictureFormat::Bmp) return BmpPixelDataComplete(bytes);
  if (format == PictureFormat::Gif) return GifFirstFrameComplete(bytes);
  return true;
}

}  // namespace qf
