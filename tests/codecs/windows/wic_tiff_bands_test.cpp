// A TIFF goes through the Imaging Component in bands of rows, each copied
// from the strips or tiles it covers: band by band it gives the frame and
// the box that a whole decode gives, and a file that ends or fails to read
// part way through fails as any streamed picture does.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/app_error.h"
#include "codecs/windows/wic_picture_opener.h"
#include "tests/support/band_decode.h"
#include "tests/support/failing_source.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/tiff_writer.h"

namespace qf {
namespace {

using test::TiffPicture;

struct TiffCase {
  const char* what;
  TiffPicture picture;
  int boxWidth, boxHeight;
};

// Bands are 16 rows: a 64-row picture into a box 4 rows high ends a band
// on every box row's last source row, into 5 rows it does not.
const TiffCase kCases[] = {
    {"RGB, strips of 1 row, band edges on box rows", {40, 64, 3, 1}, 4, 4},
    {"RGB, strips of 7 rows, band edges off box rows", {40, 64, 3, 7}, 5, 5},
    {"grey, one strip of the whole frame", {29, 70, 1, 70}, 9, 7},
    {"grey and alpha, strips of 20 rows", {21, 45, 2, 20}, 10, 10},
    {"RGBA, strips of 16 rows, opaque only in the top half", {45, 70, 4, 16}, 13, 11},
    {"RGB, tiles of 16 cut at the right and bottom", {50, 40, 3, 0, 16, 16}, 9, 7},
    {"grey, tiles of 48 rows: bands of a row of tiles", {33, 100, 1, 0, 16, 48}, 17, 61},
    {"RGBA, several tiles across a band", {70, 60, 4, 0, 16, 32}, 8, 6},
    {"one row", {300, 1, 3, 1}, 30, 20},
    {"one column", {1, 300, 3, 16}, 20, 30},
    {"enlarged, box rows inside one band", {7, 33, 3, 5}, 90, 200},
    {"taller than many bands", {23, 1000, 3, 3}, 17, 61},
};

TEST(WicTiffBands, BandsGiveTheWholeDecodesFrameAndBox) {
  for (const TiffCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = test::EncodeTiff(c.picture);
    test::ExpectSameBothWays(test::DecodeBothWays(OpenPictureWithWic, bytes, c.boxWidth, c.boxHeight), true);
  }
}

TEST(WicTiffBands, FixturesGiveTheWholeDecodesFrameAndBox) {
  for (const char* file : {"tiff_16bit_rgb_123456789abc.tif", "tiff_grey.tif", "tiff_rgba_blue_half_alpha.tif",
                           "tiff_orientation_tag_ignored_red_over_blue.tif", "tiff_two_pages_red_then_blue.tif"}) {
    SCOPED_TRACE(file);
    test::ExpectSameBothWays(test::DecodeBothWays(OpenPictureWithWic, ReadPictureFixture(file), 5, 3), true);
  }
}

TEST(WicTiffBands, ATiffHoldsBandsAndAStripOrTileOtherFormatsTheirFrame) {
  const std::vector<std::uint8_t> tiff = test::EncodeTiff({40, 640, 3, 8});
  MemorySource tiffSource(tiff);
  const int tiffRows = OpenPictureWithWic(tiffSource)->rowsHeldInBands();
  EXPECT_GE(tiffRows, 16 + 8) << "a band and a strip at least";
  EXPECT_LT(tiffRows, 64);
  // The whole strip of a TIFF stored in one is held.
  const std::vector<std::uint8_t> oneStrip = test::EncodeTiff({40, 640, 3, 640});
  MemorySource oneStripSource(oneStrip);
  EXPECT_GE(OpenPictureWithWic(oneStripSource)->rowsHeldInBands(), 640 * 3 / 4);
  // A tiled one a whole row of tiles, so that no tile is decoded twice.
  const std::vector<std::uint8_t> tiled = test::EncodeTiff({64, 640, 3, 0, 16, 48});
  MemorySource tiledSource(tiled);
  EXPECT_GE(OpenPictureWithWic(tiledSource)->rowsHeldInBands(), 48 + 48 * 3 / 4);
  for (const char* file : {"gif_two_frames_red_then_blue.gif", "ico_three_sizes_first_lime_12.ico"}) {
    const std::vector<std::uint8_t> bytes = ReadPictureFixture(file);
    MemorySource source(bytes);
    const auto decoder = OpenPictureWithWic(source);
    EXPECT_EQ(decoder->rowsHeldInBands(), decoder->size().height) << file;
  }
}

// Many bands, and several times the bytes that a read of the source takes
// in ahead, so that the second half is read after the first bands came.
std::vector<std::uint8_t> LongTiff() { return test::EncodeTiff({400, 200, 3, 8}); }

TEST(WicTiffBands, SourceThatEndsOrFailsPartWayFailsAfterTheFirstBands) {
  const std::vector<std::uint8_t> bytes = LongTiff();
  const std::uint64_t middle = bytes.size() / 2;
  struct Case {
    const char* what;
    test::FailingSource::Fault fault;
    Failure failure;
  };
  // A file on Windows cannot be cut while it is open for reading, but one
  // on a network share may still end early. The failing bytes lie inside
  // the frame: the Imaging Component may read the file's last bytes,
  // looking for other formats' marks, before it reads the first strip.
  const Case cases[] = {
      {"cut short after it was opened", test::FailingSource::Fault::kCutShort, Failure::kBadPicture},
      {"failing to read in the middle", test::FailingSource::Fault::kReadError, Failure::kStreamRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FailingSource source(bytes, middle, c.fault, middle + 1);
    const test::BandsDecoded decoded = test::DecodeInBands(OpenPictureWithWic, source);
    EXPECT_EQ(decoded.failure, c.failure);
    EXPECT_GT(decoded.rows, 0) << "failed before the first band";
    EXPECT_LT(decoded.rows, 200);
  }
  test::FailingSource sound(bytes, bytes.size());
  const test::BandsDecoded all = test::DecodeInBands(OpenPictureWithWic, sound);
  EXPECT_EQ(all.failure, std::nullopt);
  EXPECT_EQ(all.rows, 200);
}

TEST(WicTiffBands, FileWithItsLastStripCutIsABadPictureWithNothingWritten) {
  std::vector<std::uint8_t> bytes = LongTiff();
  bytes.resize(bytes.size() - 100);
  test::ExpectBadPictureWithNothingWritten(OpenPictureWithWic, bytes, "cut.tif");
}

}  // namespace
}  // namespace qf
