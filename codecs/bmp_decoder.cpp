#include "codecs/bmp_decoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "base/app_error.h"
#include "base/byte_order.h"
#include "codecs/row_bands.h"

namespace qf {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;  // OS/2 1.x
constexpr std::uint32_t kInfoHeaderBytes = 40;  // Windows 3
constexpr std::uint32_t kOs2HeaderBytes = 64;   // OS/2 2.x
constexpr std::uint32_t kV4HeaderBytes = 108;
constexpr std::uint32_t kV5HeaderBytes = 124;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
constexpr std::uint32_t kTopByte = 0xFF000000;

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(ReadUnsigned(bytes, at, 4, false));
}

std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(ReadUnsigned(bytes, at, 2, false));
}

// False for a mask whose channel would have 2^32 values.
bool ChannelOf(std::uint32_t mask, BmpLayout::Channel& channel) {
  channel.mask = mask;
  channel.shift = mask == 0 ? 0 : std::countr_zero(mask);
  const std::uint64_t values = std::uint64_t{mask >> channel.shift} + 1;
  if (values > 0xFFFFFFFFu) return false;
  channel.scale = static_cast<std::uint32_t>(256 / values);
  return true;
}

// The fixed channels of a 16-bit file without masks: 5 bits each, the
// red and green ones kept three bits up where they stand.
void Fixed555(BmpLayout& layout) {
  layout.blue = {0x001F, 0, 8};
  layout.green = {0x03E0, 2, 1};
  layout.red = {0x7C00, 7, 1};
}

std::uint8_t Sample(std::uint32_t pixel, const BmpLayout::Channel& channel) {
  return static_cast<std::uint8_t>(((pixel & channel.mask) >> channel.shift) * channel.scale);
}

}  // namespace

bool ReadUncompressedBmpLayout(std::span<const std::uint8_t> bytes, BmpLayout& layout) {
  layout = BmpLayout{};
  if (bytes.size() < kFileHeaderBytes + 4) return false;
  const std::uint32_t pixelsAt = U32(bytes, 10);
  const std::uint32_t headerBytes = U32(bytes, kFileHeaderBytes);
  const bool core = headerBytes == kCoreHeaderBytes;
  if (!core && headerBytes != kInfoHeaderBytes && headerBytes != kOs2HeaderBytes &&
      headerBytes != kV4HeaderBytes && headerBytes != kV5HeaderBytes) {
    return false;
  }
  if (bytes.size() < kFileHeaderBytes + headerBytes) return false;
  std::int64_t width = 0, height = 0;
  std::uint32_t planes = 0, compression = kRgb, coloursUsed = 0;
  if (core) {
    width = static_cast<std::int16_t>(U16(bytes, 18));
    height = static_cast<std::int16_t>(U16(bytes, 20));
    planes = U16(bytes, 22);
    layout.bitsPerPixel = U16(bytes, 24);
  } else {
    width = static_cast<std::int32_t>(U32(bytes, 18));
    height = static_cast<std::int32_t>(U32(bytes, 22));
    planes = U16(bytes, 26);
    layout.bitsPerPixel = U16(bytes, 28);
    compression = U32(bytes, 30);
    coloursUsed = U32(bytes, 46);
  }
  const int bits = layout.bitsPerPixel;
  const bool masked = compression == kBitFields && (bits == 16 || bits == 32);
  if (planes != 1 || (compression != kRgb && !masked)) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (width <= 0 || height == 0 || height < -0x7FFFFFFF) return false;
  if (headerBytes == kV5HeaderBytes && U32(bytes, kFileHeaderBytes + 120) != 0) return false;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(std::abs(height));
  layout.topDown = height < 0;

  // Masks follow the Windows 3 header's fields; a colour table follows the
  // whole header.
  std::size_t at = kFileHeaderBytes + std::min(headerBytes, kInfoHeaderBytes);
  if (masked) {
    if (bytes.size() < at + 12) return false;
    if (!ChannelOf(U32(bytes, at), layout.red) || !ChannelOf(U32(bytes, at + 4), layout.green) ||
        !ChannelOf(U32(bytes, at + 8), layout.blue)) {
      return false;
    }
    const bool alphaMask = headerBytes >= kV4HeaderBytes;
    if (alphaMask && !ChannelOf(U32(bytes, at + 12), layout.alpha)) return false;
    at = alphaMask ? kFileHeaderBytes + headerBytes : at + 12;
  } else {
    // Without masks only a 32-bit file may have alpha: its top byte, when
    // a longer header's alpha mask says so.
    if (bits == 32 && headerBytes >= kV4HeaderBytes && U32(bytes, at + 12) == kTopByte) {
      layout.alpha = {kTopByte, 24, 1};
    }
    at = kFileHeaderBytes + headerBytes;
  }
  layout.mayBeTranslucent = layout.alpha.mask != 0;
  if (bits <= 8) {
    const std::uint32_t colours = coloursUsed != 0 ? coloursUsed : 1u << bits;
    const std::size_t entryBytes = core ? 3 : 4;
    // The table must leave at least one byte after it.
    if (colours > 256 || bytes.size() <= at + colours * entryBytes) return false;
    layout.mayBeTranslucent = colours < 1u << bits;
    for (std::uint32_t i = 0; i < colours; ++i, at += entryBytes) {
      layout.palette[i] = kOpaqueBlack | bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at];
    }
  } else if (bits == 16 && !masked) {
    Fixed555(layout);
  } else if (bits == 32 && !masked) {
    layout.blue = {0x0000FF, 0, 1};
    layout.green = {0x00FF00, 8, 1};
    layout.red = {0xFF0000, 16, 1};
  }
  // A pixel offset that points back into the headers is passed over.
  layout.firstRowAt = pixelsAt > at && pixelsAt <= 0x7FFFFFFF ? pixelsAt : at;
  layout.rowBytes = static_cast<std::size_t>((static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4);
  return true;
}

BmpDecoder::BmpDecoder(ByteSource& source, const BmpLayout& layout) : source_(source), layout_(layout) {
  const std::uint64_t fileBytes = source_.size();
  const bool rowsInFile = layout_.firstRowAt <= fileBytes &&
                          static_cast<std::uint64_t>(layout_.height) <= (fileBytes - layout_.firstRowAt) / layout_.rowBytes;
  if (!rowsInFile) throw AppError(Failure::kBadPicture);
}

PixelSize BmpDecoder::size() const { return {layout_.width, layout_.height}; }

int BmpDecoder::rowsHeldInBands() const { return std::min(kRowsPerBand, layout_.height); }

void BmpDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  IgnoreRows whole;
  decodeRows(out, whole, layout_.height);
}

void BmpDecoder::decodeInBands(PixelSize /*atLeast*/, BgraRaster& buffer, RowReceiver& receiver) {
  decodeRows(buffer, receiver, kRowsPerBand);
}

void BmpDecoder::decodeRows(BgraRaster& rows, RowReceiver& receiver, int rowsPerBand) {
  RowBands bands(rows, receiver, size(), layout_.mayBeTranslucent, rowsPerBand);
  while (!bands.done()) {
    const int first = bands.nextRow();
    const int count = std::min(kRowsPerBand, layout_.height - first);
    // The band's rows lie together in the file, in either order.
    const std::size_t lowestStored =
        static_cast<std::size_t>(layout_.topDown ? first : layout_.height - first - count);
    storedRows_.resize(layout_.rowBytes * static_cast<std::size_t>(count));
    if (source_.readAt(layout_.firstRowAt + lowestStored * layout_.rowBytes, storedRows_) != storedRows_.size()) {
      throw AppError(Failure::kBadPicture);  // the file was cut short since it was opened
    }
    for (int y = first; y < first + count; ++y) {
      const std::size_t stored = static_cast<std::size_t>(layout_.topDown ? y : layout_.height - 1 - y);
      convertRow(storedRows_.data() + (stored - lowestStored) * layout_.rowBytes, bands.next());
      bands.filled(1);
    }
  }
}

void BmpDecoder::convertRow(const std::uint8_t* in, std::uint8_t* out) const {
  const int width = layout_.width;
  const auto colour = [&](unsigned index, int x) { std::memcpy(out + 4 * x, &layout_.palette[index], 4); };
  switch (layout_.bitsPerPixel) {
    case 1:
      for (int x = 0; x < width; ++x) colour(in[x >> 3] >> (7 - (x & 7)) & 1, x);
      return;
    case 4:
      for (int x = 0; x < width; ++x) colour(x & 1 ? in[x >> 1] & 0x0F : in[x >> 1] >> 4, x);
      return;
    case 8:
      for (int x = 0; x < width; ++x) colour(in[x], x);
      return;
    case 24:
      for (int x = 0; x < width; ++x, in += 3, out += 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
      }
      return;
    default:
      break;
  }
  const std::size_t pixelBytes = static_cast<std::size_t>(layout_.bitsPerPixel / 8);
  for (int x = 0; x < width; ++x, in += pixelBytes, out += 4) {
    const auto pixel = static_cast<std::uint32_t>(ReadUnsigned({in, pixelBytes}, 0, pixelBytes, false));
    out[0] = Sample(pixel, layout_.blue);
    out[1] = Sample(pixel, layout_.green);
    out[2] = Sample(pixel, layout_.red);
    out[3] = layout_.alpha.mask != 0 ? Sample(pixel, layout_.alpha) : 255;
  }
}

}  // namespace qf
