#pragma once

#include <cstdint>
#include <vector>

namespace qf::test {

// One entry of a TIFF directory.
struct TiffEntry {
  std::uint16_t tag;
  std::uint16_t type;  // 3 SHORT, 4 LONG
  std::vector<std::uint32_t> values;
};

// A TIFF header and first directory holding `entries`, in the order given;
// values that do not fit an entry go after the directory. Its size depends
// on the entries' types and counts alone.
std::vector<std::uint8_t> TiffHeadAndDirectory(const std::vector<TiffEntry>& entries, bool bigEndian = false);

// An uncompressed TIFF to write, 8 bits a sample, in strips or in tiles.
// Samples vary with every pixel so that a row or a tile out of place shows;
// alpha is unassociated and 255 in the top half, so that bands both opaque
// and translucent come.
struct TiffPicture {
  int width = 0;
  int height = 0;
  int samples = 3;       // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
  int rowsPerStrip = 0;  // 0: tiled
  int tileWidth = 16;
  int tileHeight = 16;
};

// The file's bytes: the header and directory first, then the strips or
// tiles top to bottom, left to right.
std::vector<std::uint8_t> EncodeTiff(const TiffPicture& picture);

}  // namespace qf::test
