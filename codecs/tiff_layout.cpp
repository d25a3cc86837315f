#include "codecs/tiff_layout.h"

#include <algorithm>
#include <limits>

#include "base/byte_order.h"

namespace qf {
namespace {

constexpr std::uint16_t kImageWidth = 256;
constexpr std::uint16_t kImageLength = 257;
constexpr std::uint16_t kBitsPerSample = 258;
constexpr std::uint16_t kCompression = 259;
constexpr std::uint16_t kPhotometric = 262;
constexpr std::uint16_t kSamplesPerPixel = 277;
constexpr std::uint16_t kRowsPerStrip = 278;
constexpr std::uint16_t kPlanarConfiguration = 284;
constexpr std::uint16_t kTileWidth = 322;
constexpr std::uint16_t kTileLength = 323;
constexpr std::uint64_t kSeparatePlanes = 2;
constexpr std::uint64_t kYCbCr = 6;

constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::size_t kEntryBytes = 12;

constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();

// The first directory of a TIFF in either byte order.
class TiffReader {
 public:
  explicit TiffReader(ByteSource& source) : file_(source), size_(source.size()) {}

  bool readHeader() {
    std::uint8_t order[2] = {};
    if (size_ < 8 || file_.readAt(0, order) != 2) return false;
    if (order[0] == 'I' && order[1] == 'I') {
      bigEndian_ = false;
    } else if (order[0] == 'M' && order[1] == 'M') {
      bigEndian_ = true;
    } else {
      return false;
    }
    if (number(2, 2) != 42) return false;
    directory_ = number(4, 4);
    return true;
  }

  // The first value of `tag` in the first directory, or `absent`.
  std::uint64_t value(std::uint16_t tag, std::uint64_t absent) {
    if (!fits(directory_, 2)) return absent;
    const std::uint64_t entries = number(directory_, 2);
    for (std::uint64_t i = 0; i < entries; ++i) {
      const std::uint64_t at = directory_ + 2 + i * kEntryBytes;
      if (!fits(at, kEntryBytes)) return absent;
      if (number(at, 2) != tag) continue;
      const std::uint64_t type = number(at + 2, 2);
      const std::uint64_t count = number(at + 4, 4);
      const std::size_t size = type == kShort ? 2 : type == kLong ? 4 : 0;
      if (size == 0 || count == 0) return absent;
      // Values that do not fit the entry's last four bytes lie at the offset
      // those bytes hold.
      const std::uint64_t where = count * size <= 4 ? at + 8 : number(at + 8, 4);
      return fits(where, size) ? number(where, size) : absent;
    }
    return absent;
  }

 private:
  bool fits(std::uint64_t at, std::uint64_t length) const { return at <= size_ && length <= size_ - at; }

  // `length` bytes at `at`, which fits() has vouched for; 0 when the file
  // was cut short since.
  std::uint64_t number(std::uint64_t at, std::size_t length) {
    std::uint8_t bytes[8] = {};
    const std::span<std::uint8_t> wanted(bytes, length);
    if (file_.readAt(at, wanted) != length) return 0;
    return ReadUnsigned(wanted, 0, length, bigEndian_);
  }

  BufferedReader file_;
  std::uint64_t size_;
  bool bigEndian_ = false;
  std::uint64_t directory_ = 0;
};

// The most bytes that one stored byte can become, for the schemes that
// have such a bound.
struct SchemeBound {
  std::uint64_t compression;
  std::uint64_t mostBytesAStoredByte;
};
constexpr SchemeBound kSchemeBounds[] = {
    {1, 1},         // none
    {5, 4096},      // LZW: a code takes more than a byte and stands for at most 4096
    {8, 1032},      // deflate
    {32946, 1032},  // deflate, under its older number
    {32773, 64},    // PackBits: two bytes repeat one at most 128 times
};

// a * b, or kAll when that does not fit.
std::uint64_t Times(std::uint64_t a, std::uint64_t b) {
  return a != 0 && b > kAll / a ? kAll : a * b;
}

}  // namespace

TiffLayout FirstTiffLayout(ByteSource& file) {
  TiffReader tiff(file);
  if (!tiff.readHeader()) return {};
  const std::uint64_t width = tiff.value(kImageWidth, 0);
  const std::uint64_t height = tiff.value(kImageLength, 0);
  const std::uint64_t samples = tiff.value(kSamplesPerPixel, 1);
  const std::uint64_t bits = tiff.value(kBitsPerSample, 1);
  // A separate plane's strip holds one sample of each pixel.
  const std::uint64_t samplesPerStrip =
      tiff.value(kPlanarConfiguration, 1) == kSeparatePlanes ? 1 : samples;
  const std::uint64_t tileWidth = tiff.value(kTileWidth, 0);
  const std::uint64_t tileLength = tiff.value(kTileLength, 0);
  const bool tiled = tileWidth != 0 && tileLength != 0;
  const std::uint64_t rowPixels = tiled ? tileWidth : width;
  const std::uint64_t rows = tiled ? tileLength : std::min(tiff.value(kRowsPerStrip, kAll), height);
  const std::uint64_t rowBits = Times(Times(rowPixels, samplesPerStrip), bits);
  const std::uint64_t rowBytes = rowBits == kAll ? kAll : (rowBits + 7) / 8;
  // Counted low, so that no file that holds its frame is refused: YCbCr may
  // keep one colour pair for as many as sixteen pixels, so only its luma
  // counts, and the bits are rounded down to whole bytes.
  const std::uint64_t frameSamples = tiff.value(kPhotometric, 0) == kYCbCr ? 1 : samples;
  const std::uint64_t frameBits = Times(Times(Times(width, frameSamples), bits), height);
  const std::uint64_t frameBytes = frameBits == kAll ? kAll : frameBits / 8;
  return {Times(rowBytes, rows), Times(samples, bits), frameBytes, tiff.value(kCompression, 1), tiled ? tileLength : 0};
}

bool FileCanHoldFrame(const TiffLayout& layout, std::uint64_t fileBytes) {
  for (const SchemeBound& bound : kSchemeBounds) {
    if (bound.compression == layout.compression) {
      return Times(fileBytes, bound.mostBytesAStoredByte) >= layout.frameBytes;
    }
  }
  return true;
}

}  // namespace qf
