#include "tests/support/png_writer.h"

#include <zlib.h>

#include <span>
#include <stdexcept>

namespace qf::test {

namespace {

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends one scanline of the pixels at x0, x0 + step, ... of row y.
void PutScanline(std::vector<std::uint8_t>& out, const PngImage& image, int y, int x0, int step) {
  const int channels = ChannelsOf(image.colourType);
  out.push_back(0);  // filter: none
  unsigned pending = 0;
  int pendingBits = 0;
  for (int x = x0; x < image.width; x += step) {
    for (int c = 0; c < channels; ++c) {
      const std::uint16_t sample = image.samples.at((static_cast<std::size_t>(y) * image.width + x) * channels + c);
      if (image.bitDepth == 16) {
        out.push_back(static_cast<std::uint8_t>(sample >> 8));
        out.push_back(static_cast<std::uint8_t>(sample));
        continue;
      }
      pending = (pending << image.bitDepth) | sample;
      pendingBits += image.bitDepth;
      if (pendingBits == 8) {
        out.push_back(static_cast<std::uint8_t>(pending));
        pending = 0;
        pendingBits = 0;
      }
    }
  }
  if (pendingBits > 0) out.push_back(static_cast<std::uint8_t>(pending << (8 - pendingBits)));
}

}  // namespace

int ChannelsOf(int colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

std::vector<std::uint8_t> PngChunk(const std::string& type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> chunk;
  PutBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
  for (char letter : type) chunk.push_back(static_cast<std::uint8_t>(letter));
  chunk.insert(chunk.end(), data.begin(), data.end());
  const uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  PutBigEndian32(chunk, static_cast<std::uint32_t>(crc));
  return chunk;
}

std::vector<std::uint8_t> PngImageData(const PngImage& image) {
  struct Pass {
    int x0, y0, xStep, yStep;
  };
  static constexpr Pass kWhole[] = {{0, 0, 1, 1}};
  static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::vector<std::uint8_t> raw;
  for (const Pass& pass : image.interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
    if (pass.x0 >= image.width) continue;  // an empty pass has no scanlines
    for (int y = pass.y0; y < image.height; y += pass.yStep) PutScanline(raw, image, y, pass.x0, pass.xStep);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> compressed(size);
  if (compress(compressed.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) {
    throw std::runtime_error("zlib compress failed");
  }
  compressed.resize(size);
  return compressed;
}

std::vector<std::uint8_t> EncodePng(const PngImage& image) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {static_cast<std::uint8_t>(image.bitDepth), static_cast<std::uint8_t>(image.colourType),
                               0, 0, static_cast<std::uint8_t>(image.interlaced ? 1 : 0)});
  auto append = [&png](const std::vector<std::uint8_t>& chunk) { png.insert(png.end(), chunk.begin(), chunk.end()); };
  append(PngChunk("IHDR", header));
  if (!image.palette.empty()) append(PngChunk("PLTE", image.palette));
  if (!image.transparency.empty()) append(PngChunk("tRNS", image.transparency));
  append(PngChunk("IDAT", PngImageData(image)));
  append(PngChunk("IEND", {}));
  return png;
}

}  // namespace qf::test
