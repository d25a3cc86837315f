// The shared BMP reader gives exactly the pixels Qt's reader gave for every
// uncompressed layout it takes over.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "codecs/bmp_decoder.h"
#include "codecs/qt/qt_picture_decoder.h"
#include "codecs/raster_alpha.h"
#include "tests/codecs/qt/same_pixels_as_qt.h"
#include "tests/support/bmp_writer.h"

namespace qf {
namespace {

using test::BmpPicture;

struct BmpCase {
  const char* what;
  BmpPicture picture;
};

// The seed depends on size and depth alone, so every run builds the same picture: 37 x 9 at 1 bit
// gives 37 * 131 + 9 * 7 + 1 = 4911. A negative height asks for a top-down picture.
BmpPicture Picture(int width, int height, int bits) {
  BmpPicture picture;
  picture.width = width;
  picture.height = height;
  picture.bitsPerPixel = bits;
  picture.seed = static_cast<unsigned>(width * 131 + height * 7 + bits);
  return picture;
}

// Masks go in the order red, green, blue, alpha, as in the 5-6-5 case 0xF800, 0x07E0, 0x001F, 0.
// They may be set with compression 0 too, which tests what a reader makes of masks that the pixels
// do not need.
BmpPicture With(BmpPicture picture, std::uint32_t headerBytes, std::uint32_t compression = 0,
             std::array<std::uint32_t, 4> masks = {}) {
  picture.headerBytes = headerBytes;
  picture.compression = compression;
  picture.masks = masks;
  return picture;
}

// A count below 2 to the power of the depth gives a short table: with 5 colours at 8 bits, indices
// 5 to 255 have no entry.
BmpPicture WithColoursUsed(BmpPicture picture, std::uint32_t colours) {
  picture.coloursUsed = colours;
  return picture;
}

// With a gap, a reader has to take the start of the pixels from the file header instead of adding
// up header and table sizes.
BmpPicture WithGap(BmpPicture picture, std::uint32_t gap) {
  picture.gapBeforePixels = gap;
  return picture;
}

// Widths are mostly ones whose rows do not fill whole 4-byte units, so that row padding counts: 13
// pixels at 4 bits take 7 bytes, stored as 8, and 9 pixels at 24 bits take 27, stored as 28.
const BmpCase kCases[] = {
    {"1 bit", Picture(37, 9, 1)},
    {"4 bits, odd width", Picture(13, 5, 4)},
    {"8 bits", Picture(10, 7, 8)},
    {"8 bits, short table: the rest transparent", WithColoursUsed(Picture(9, 6, 8), 5)},
    {"4 bits, short table", WithColoursUsed(Picture(11, 4, 4), 3)},
    {"16 bits without masks", Picture(7, 5, 16)},
    {"24 bits", Picture(9, 6, 24)},
    {"24 bits, top-down", Picture(9, -6, 24)},
    {"32 bits without masks", Picture(6, 5, 32)},
    {"32 bits without masks, version 4 header's alpha mask on the top byte",
     With(Picture(6, 5, 32), 108, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000})},
    {"32 bits without masks, version 4 header's alpha mask elsewhere", With(Picture(6, 5, 32), 108, 0, {0, 0, 0, 0xFF})},
    {"24 bits, version 5 header with an alpha mask", With(Picture(6, 5, 24), 124, 0, {0, 0, 0, 0xFF000000})},
    {"16 bits, 5-6-5 masks", With(Picture(8, 5, 16), 40, 3, {0xF800, 0x07E0, 0x001F, 0})},
    {"16 bits, 4-4-4-4 masks with alpha", With(Picture(8, -5, 16), 108, 3, {0x0F00, 0x00F0, 0x000F, 0xF000})},
    {"32 bits, masks with alpha, version 5 header", With(Picture(5, 7, 32), 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000})},
    {"32 bits, masks without alpha", With(Picture(5, 7, 32), 40, 3, {0xFF, 0xFF00, 0xFF0000, 0})},
    {"32 bits, 10-bit masks", With(Picture(4, 3, 32), 108, 3, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000})},
    {"OS/2 1.x header, 3-byte table", With(Picture(7, 4, 8), 12)},
    {"OS/2 1.x header, 24 bits, top-down", With(Picture(7, -4, 24), 12)},
    {"OS/2 2.x header", With(Picture(7, 4, 4), 64)},
    {"pixels after a gap", WithGap(Picture(5, 5, 24), 37)},
    {"one row", Picture(300, 1, 24)},
    {"one column", Picture(1, 300, 8)},
};

TEST(BmpAgainstQt, EveryUncompressedLayoutGivesQtsPixels) {
  for (const BmpCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = test::EncodeBmp(c.picture);
    BmpLayout layout;
    // The decoder below works from this layout, so a refused one ends the test here instead of
    // decoding from an unfilled layout.
    ASSERT_TRUE(ReadUncompressedBmpLayout(bytes, layout));
    BgraRaster ours;
    MemorySource source(bytes);
    BmpDecoder(source, layout).decode({1, 1}, ours);
    BgraRaster qts;
    QtPictureDecoder(bytes, PictureFormat::Bmp).decode({1, 1}, qts);
    test::ExpectSamePixelsAsQt(ours, qts);
    // Qt calls a frame from a short colour table opaque although indices
    // past it give alpha 0; ours says what the pixels hold.
    EXPECT_EQ(ours.opaque, AllAlphaOpaque(ours));
  }
}

}  // namespace
}  // namespace qf
