#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qf::test {

// A PNG to write: samples as stored (one value per channel, pixels in rows,
// at the image's bit depth; palette indices for colour type 3).
struct PngImage {
  int width = 0;
  int height = 0;
  int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<std::uint16_t> samples;
  std::vector<std::uint8_t> palette;       // PLTE: R, G, B per entry
  std::vector<std::uint8_t> transparency;  // tRNS as stored; none if empty
};

// Channels a pixel of `colourType` has.
int ChannelsOf(int colourType);

// A chunk: length, type, data and CRC.
std::vector<std::uint8_t> PngChunk(const std::string& type, const std::vector<std::uint8_t>& data);

// The zlib stream of the image's scanlines (filter 0, Adam7 passes in turn
// when interlaced).
std::vector<std::uint8_t> PngImageData(const PngImage& image);

// Signature, IHDR, PLTE, tRNS, one IDAT and IEND.
std::vector<std::uint8_t> EncodePng(const PngImage& image);


}  // namespace qf::test
