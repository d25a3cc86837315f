#include "tests/support/tiff_writer.h"

#include <algorithm>
#include <cstddef>

namespace qf::test {
namespace {

constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;

std::uint8_t Sample(const TiffPicture& picture, int x, int y, int channel) {
  const bool alpha = channel == picture.samples - 1 && picture.samples % 2 == 0;
  if (alpha && y < picture.height / 2) return 255;
  return static_cast<std::uint8_t>((x * 7 + y * 13 + channel * 101) ^ (x * y));
}

// The samples of the rows [top, top + rows) and columns [left, left +
// width), 0 past the picture's edges, as a tile pads them.
std::vector<std::uint8_t> Block(const TiffPicture& picture, int left, int top, int width, int rows) {
  std::vector<std::uint8_t> block;
  block.reserve(static_cast<std::size_t>(width) * rows * picture.samples);
  for (int y = top; y < top + rows; ++y) {
    for (int x = left; x < left + width; ++x) {
      for (int c = 0; c < picture.samples; ++c) {
        block.push_back(x < picture.width && y < picture.height ? Sample(picture, x, y, c) : 0);
      }
    }
  }
  return block;
}

}  // namespace

std::vector<std::uint8_t> TiffHeadAndDirectory(const std::vector<TiffEntry>& entries, bool bigEndian) {
  std::vector<std::uint8_t> out;
  auto put = [&](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
      out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  };
  out = bigEndian ? std::vector<std::uint8_t>{'M', 'M'} : std::vector<std::uint8_t>{'I', 'I'};
  put(42, 2);
  put(8, 4);
  put(entries.size(), 2);
  std::uint32_t outside = static_cast<std::uint32_t>(8 + 2 + 12 * entries.size() + 4);
  std::vector<const TiffEntry*> later;
  for (const TiffEntry& entry : entries) {
    const int size = entry.type == kShort ? 2 : 4;
    put(entry.tag, 2);
    put(entry.type, 2);
    put(entry.values.size(), 4);
    if (entry.values.size() * size <= 4) {
      for (std::uint32_t value : entry.values) put(value, size);
      for (std::size_t i = entry.values.size() * size; i < 4; ++i) out.push_back(0);
    } else {
      put(outside, 4);
      outside += static_cast<std::uint32_t>(entry.values.size() * size);
      later.push_back(&entry);
    }
  }
  put(0, 4);  // no next directory
  for (const TiffEntry* entry : later) {
    for (std::uint32_t value : entry->values) put(value, entry->type == kShort ? 2 : 4);
  }
  return out;
}

std::vector<std::uint8_t> EncodeTiff(const TiffPicture& picture) {
  const bool tiled = picture.rowsPerStrip == 0;
  std::vector<std::vector<std::uint8_t>> pieces;
  if (tiled) {
    for (int top = 0; top < picture.height; top += picture.tileHeight) {
      for (int left = 0; left < picture.width; left += picture.tileWidth) {
        pieces.push_back(Block(picture, left, top, picture.tileWidth, picture.tileHeight));
      }
    }
  } else {
    for (int top = 0; top < picture.height; top += picture.rowsPerStrip) {
      pieces.push_back(Block(picture, 0, top, picture.width, std::min(picture.rowsPerStrip, picture.height - top)));
    }
  }
  std::vector<std::uint32_t> offsets(pieces.size());
  std::vector<std::uint32_t> counts;
  for (const auto& piece : pieces) counts.push_back(static_cast<std::uint32_t>(piece.size()));
  const bool alpha = picture.samples % 2 == 0;
  const auto entries = [&] {
    std::vector<TiffEntry> list = {
        {256, kLong, {static_cast<std::uint32_t>(picture.width)}},
        {257, kLong, {static_cast<std::uint32_t>(picture.height)}},
        {258, kShort, std::vector<std::uint32_t>(picture.samples, 8)},
        {259, kShort, {1}},                              // no compression
        {262, kShort, {picture.samples < 3 ? 1u : 2u}},  // black is zero, or RGB
    };
    if (!tiled) list.push_back({273, kLong, offsets});
    list.push_back({277, kShort, {static_cast<std::uint32_t>(picture.samples)}});
    if (!tiled) {
      list.push_back({278, kLong, {static_cast<std::uint32_t>(picture.rowsPerStrip)}});
      list.push_back({279, kLong, counts});
    }
    list.push_back({284, kShort, {1}});  // samples of a pixel together
    if (tiled) {
      list.push_back({322, kLong, {static_cast<std::uint32_t>(picture.tileWidth)}});
      list.push_back({323, kLong, {static_cast<std::uint32_t>(picture.tileHeight)}});
      list.push_back({324, kLong, offsets});
      list.push_back({325, kLong, counts});
    }
    if (alpha) list.push_back({338, kShort, {2}});  // unassociated alpha
    return list;
  };
  std::uint32_t at = static_cast<std::uint32_t>(TiffHeadAndDirectory(entries()).size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    offsets[i] = at;
    at += counts[i];
  }
  std::vector<std::uint8_t> file = TiffHeadAndDirectory(entries());
  for (const auto& piece : pieces) file.insert(file.end(), piece.begin(), piece.end());
  return file;
}

}  // namespace qf::test
