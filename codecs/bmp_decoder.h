#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "codecs/picture_decoder.h"
#include "system/byte_source.h"

namespace qf {

// Where an uncompressed BMP keeps its rows and how its pixels turn into
// colour, as read from its headers.
struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;        // a negative height: the first row stored is the top one
  int bitsPerPixel = 0;        // 1, 4, 8, 16, 24 or 32
  std::size_t firstRowAt = 0;  // the first stored row's first byte
  std::size_t rowBytes = 0;    // a stored row with its padding to 4 bytes
  // Colour table as B, G, R, 255 per entry; entries past the table's end
  // are transparent black. For 1 to 8 bits a pixel.
  std::array<std::uint32_t, 256> palette{};
  // A channel of 16 and 32 bits a pixel: (pixel & mask) >> shift, times
  // scale, low byte. Scale is 256 / (the mask's largest value + 1), so a
  // 5-bit channel comes out as value * 8.
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t scale = 0;
  };
  Channel red, green, blue, alpha;  // no alpha mask: every alpha is 255
  bool mayBeTranslucent = false;    // an alpha mask, or a short colour table
};

// The layout of `bytes` when they hold a BMP without compression (colour
// masks included) whose headers this reader knows: the Windows 3 header
// and its version 4 and 5 extensions, OS/2's 1.x and 2.x. False for the
// rest (run-length and embedded JPEG/PNG compression, headers of other
// sizes, nonsense such as a negative width or an impossible mask), which
// stay with the system's readers. Pixel rows cut off give a layout too:
// the decoder refuses it. Nothing past the first kBmpHeadBytes is read, so
// `bytes` may be the file's start when the file is longer.
constexpr std::size_t kBmpHeadBytes = 4096;  // beyond every header and colour table
bool ReadUncompressedBmpLayout(std::span<const std::uint8_t> bytes, BmpLayout& layout);

// Uncompressed BMP straight from the file's bytes into BGRA rows, in bands
// from the top row down, so a bottom-up file is read from its end back.
// Colours come as Qt's reader makes them: palette entries opaque, indices
// past the table transparent, 5-bit channels times 8, alpha where colour
// masks give an alpha mask or a 32-bit file's version 4 or 5 header gives
// the top byte as alpha.
class BmpDecoder final : public PictureDecoder {
 public:
  // Throws AppError(Failure::kBadPicture) when the rows run past the
  // file's end. `source` must outlive the decoder.
  BmpDecoder(ByteSource& source, const BmpLayout& layout);

  PixelSize size() const override;
  void decode(PixelSize atLeast, BgraRaster& out) override;
  void decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) override;
  int rowsHeldInBands() const override;

 private:
  void decodeRows(BgraRaster& rows, RowReceiver& receiver, int rowsPerBand);
  // A stored row into `out`, 4 bytes a pixel.
  void convertRow(const std::uint8_t* in, std::uint8_t* out) const;

  ByteSource& source_;
  BmpLayout layout_;
  std::vector<std::uint8_t> storedRows_;  // a band's rows as the file holds them
};

}  // namespace qf
