// The TIFFs that libtiff streams give exactly the pixels Qt's reader gave,
// band by band as whole, in strips of any height and in tiles.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/posix/libtiff_decoder.h"
#include "codecs/qt/qt_picture_decoder.h"
#include "codecs/qt/qt_picture_opener.h"
#include "tests/support/band_decode.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

struct TiffPicture {
  const char* what;
  int width, height;
  int samples;                // 1 grey, 3 RGB, 4 RGBA (left to Qt)
  std::uint16_t compression;
  int rowsPerStrip;           // 0: tiled
  int tileSide;
  bool streams;
};

// Writes the picture with libtiff and returns the file's bytes. Samples
// vary with every pixel so that a row or a tile out of place shows.
std::vector<std::uint8_t> WriteTiff(const TiffPicture& picture) {
  test::TempDir folder;
  const std::string file = (folder / "t.tif").string();
  TIFF* tiff = TIFFOpen(file.c_str(), "w");
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, picture.samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, picture.samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, picture.compression);
  if (picture.samples == 4) {
    const std::uint16_t unassociated = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &unassociated);
  }
  if (picture.compression == COMPRESSION_LZW) TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  auto sample = [&](int x, int y, int c) { return static_cast<std::uint8_t>((x * 7 + y * 13 + c * 101) ^ (x * y)); };
  if (picture.rowsPerStrip > 0) {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, picture.rowsPerStrip);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width) * picture.samples);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        for (int c = 0; c < picture.samples; ++c) row[std::size_t(x) * picture.samples + c] = sample(x, y, c);
      }
      EXPECT_GE(TIFFWriteScanline(tiff, row.data(), y, 0), 0);
    }
  } else {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, picture.tileSide);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, picture.tileSide);
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(picture.tileSide) * picture.tileSide * picture.samples);
    for (int top = 0; top < picture.height; top += picture.tileSide) {
      for (int left = 0; left < picture.width; left += picture.tileSide) {
        for (int y = 0; y < picture.tileSide; ++y) {
          for (int x = 0; x < picture.tileSide; ++x) {
            for (int c = 0; c < picture.samples; ++c) {
              tile[(std::size_t(y) * picture.tileSide + x) * picture.samples + c] = sample(left + x, top + y, c);
            }
          }
        }
        EXPECT_GE(TIFFWriteTile(tiff, tile.data(), left, top, 0, 0), 0);
      }
    }
  }
  TIFFClose(tiff);
  const std::string bytes = test::ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

const TiffPicture kCases[] = {
    {"RGB, strips of 1 row", 37, 50, 3, COMPRESSION_NONE, 1, 0, true},
    {"RGB, LZW strips of 7 rows", 41, 60, 3, COMPRESSION_LZW, 7, 0, true},
    {"RGB, one Deflate strip", 30, 70, 3, COMPRESSION_ADOBE_DEFLATE, 70, 0, true},
    {"grey, PackBits strips of 20 rows", 29, 45, 1, COMPRESSION_PACKBITS, 20, 0, true},
    {"RGB, tiles of 16 cut at the right and bottom", 50, 40, 3, COMPRESSION_LZW, 0, 16, true},
    {"grey, tiles taller than a band", 33, 100, 1, COMPRESSION_NONE, 0, 32, true},
    {"one row", 200, 1, 3, COMPRESSION_NONE, 1, 0, true},
    {"one column", 1, 200, 3, COMPRESSION_LZW, 16, 0, true},
    {"RGBA, left to Qt", 20, 30, 4, COMPRESSION_LZW, 8, 0, false},
};

TEST(TiffAgainstQt, StreamedLayoutsGiveQtsPixelsInBandsAsWhole) {
  for (const TiffPicture& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = WriteTiff(c);
    MemorySource source(bytes);
    EXPECT_EQ(LibtiffDecoder::Open(source) != nullptr, c.streams);
    BgraRaster qts;
    QtPictureDecoder(bytes, PictureFormat::Tiff).decode({1, 1}, qts);
    const test::DecodedBothWays ours = test::DecodeBothWays(OpenPictureWithQt, bytes, 9, 7);
    test::ExpectSameBothWays(ours, c.streams);
    ASSERT_EQ(ours.whole.width, qts.width);
    ASSERT_EQ(ours.whole.height, qts.height);
    const std::size_t frameBytes = std::size_t{4} * qts.width * qts.height;
    EXPECT_TRUE(std::equal(qts.pixels.begin(), qts.pixels.begin() + static_cast<std::ptrdiff_t>(frameBytes),
                           ours.whole.pixels.begin()))
        << "the pixels differ from Qt's";
  }
}

}  // namespace
}  // namespace qf
