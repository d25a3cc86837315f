// The shared GIF reader gives exactly the pixels, size and opacity that Qt's
// reader gave, for every layout of a sound file. (Where a local table's
// image leaves part of the screen, Qt fills it from that table before it
// has read it, from memory not yet set: no case here compares that.)
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "codecs/portable_decoders.h"
#include "codecs/qt/qt_picture_decoder.h"
#include "tests/codecs/qt/same_pixels_as_qt.h"
#include "tests/support/gif_writer.h"
#include "tests/support/picture_fixture_cases.h"
#include "tests/support/picture_fixtures.h"

namespace qf {
namespace {

using test::GifPicture;

// Unsigned arithmetic wraps, so the bytes are the same on every platform. The seed tells tables
// apart: the global table uses 3, a local one 7 and the short one in IndicesPast 5, so colours
// taken from the wrong table show up as wrong pixels.
std::vector<std::uint8_t> Table(int entries, unsigned seed) {
  std::vector<std::uint8_t> table;
  for (int i = 0; i < 3 * entries; ++i) table.push_back(static_cast<std::uint8_t>((i + 1) * 2654435761u * seed >> 13));
  return table;
}

// An image as large as its screen, indices that vary from pixel to pixel
// (and repeat enough to make long strings), all within `colours`.
GifPicture Image(int width, int height, int colours = 256) {
  // Helpers below take this picture by value, change a few fields and return it, so the cases can
  // nest them.
  GifPicture picture;
  picture.screenWidth = width;
  picture.screenHeight = height;
  picture.width = width;
  picture.height = height;
  picture.globalTable = Table(colours, 3);
  for (int i = 0; i < width * height; ++i) {
    // Dividing by 3 first gives runs of three equal indices, which carry on over row ends. With
    // 256 colours, pixels 0 to 2 get index 0 and pixels 3 to 5 get (40503 >> 5) % 256 = 1265 % 256
    // = 241.
    picture.indices.push_back(static_cast<std::uint8_t>((i / 3 * 40503u >> 5) % colours));
  }
  return picture;
}

// Only the screen and the position change; the image keeps its size and indices. A 20 x 11 image
// at 7, 13 on a 41 x 30 screen leaves 14 columns on the right and 6 rows below, while a 30 x 25
// image at 6, 4 on a 20 x 15 screen shows just 14 x 11 pixels.
GifPicture OnScreen(GifPicture picture, int screenWidth, int screenHeight, int left, int top) {
  picture.screenWidth = screenWidth;
  picture.screenHeight = screenHeight;
  picture.left = left;
  picture.top = top;
  return picture;
}

// The index need not occur in the image or lie within the table; some cases rely on that.
GifPicture Transparent(GifPicture picture, int index) {
  picture.transparentIndex = index;
  return picture;
}

GifPicture Background(GifPicture picture, int index) {
  picture.backgroundIndex = index;
  return picture;
}

// Interlaced rows are stored in four passes, so a short image leaves some passes empty: 5 rows
// come in the order 0, 4, 2, 1, 3, and a single row leaves just the first pass.
GifPicture Interlaced(GifPicture picture) {
  picture.interlaced = true;
  return picture;
}

// Here `entries` should match the colours given to Image, or indices would run past the local
// table. Without keepGlobal the local table is the file's one source of colours.
GifPicture LocalTable(GifPicture picture, int entries, bool keepGlobal) {
  picture.localTable = Table(entries, 7);
  if (!keepGlobal) picture.globalTable.clear();
  return picture;
}

// Indices over the whole byte, past a table of `entries`.
GifPicture IndicesPast(GifPicture picture, int entries) {
  picture.globalTable = Table(entries, 5);
  // As 37 is odd, the products run through all 256 byte values before repeating. With a table of 4
  // entries, index 7 * 37 = 259 wraps to 3 and still has a colour, but 1 * 37 has none.
  for (std::size_t i = 0; i < picture.indices.size(); ++i) picture.indices[i] = static_cast<std::uint8_t>(i * 37);
  return picture;
}

GifPicture WithoutTable(GifPicture picture, int screenTableField) {
  // IndicesPast also sets a global table, so the table has to be cleared after this call, not
  // before.
  picture = IndicesPast(std::move(picture), 2);
  picture.globalTable.clear();
  picture.screenTableField = screenTableField;
  return picture;
}

// The fixed seed and the standard generator repeat the same noise on every run. It ignores the
// picture's colour count, so a picture with a smaller table needs Coded applied afterwards.
GifPicture Noise(GifPicture picture) {
  std::minstd_rand noise(11);
  for (std::uint8_t& index : picture.indices) index = static_cast<std::uint8_t>(noise() % 256);
  return picture;
}

GifPicture Coded(GifPicture picture, int codeSize, int clearEvery, bool clearWhenFull) {
  picture.codeSize = codeSize;
  picture.clearEvery = clearEvery;
  picture.clearWhenFull = clearWhenFull;
  // Each index must fit the code size: size 4 keeps 0 to 15, size 1 keeps 0 and 1, and size 0
  // turns every pixel into index 0. Sizes above 8 stop at 256 values, because an index is one
  // byte.
  for (std::uint8_t& index : picture.indices) index = static_cast<std::uint8_t>(index % (1 << std::min(codeSize, 8)));
  return picture;
}

struct GifCase {
  const char* what;
  GifPicture picture;
};

// An LZW table holds at most 4096 codes, so the 60000 noisy pixels of a 300 x 200 image fill it
// early. The cases then differ in whether a clear code follows or the full table stays in use.
const GifCase kCases[] = {
    {"image as large as the screen", Image(37, 29)},
    {"inside the screen, background index", Background(OnScreen(Image(20, 11), 41, 30, 7, 13), 200)},
    {"inside the screen, background index past the table", Background(OnScreen(Image(20, 11, 16), 41, 30, 7, 13), 77)},
    {"inside the screen, transparent", Transparent(OnScreen(Image(20, 11), 41, 30, 7, 13), 5)},
    {"inside the screen, no global table", WithoutTable(OnScreen(Image(20, 11), 41, 30, 7, 13), 3)},
    {"at the corner, narrower", OnScreen(Image(20, 30), 41, 30, 0, 0)},
    {"past the right and bottom edges", OnScreen(Image(30, 25), 20, 15, 6, 4)},
    {"wholly right of the screen", OnScreen(Image(10, 10), 20, 20, 25, 3)},
    {"wholly below the screen", Transparent(OnScreen(Image(10, 10), 20, 20, 3, 25), 1)},
    {"screen of size 0: the image's far edges", OnScreen(Image(9, 7), 0, 0, 3, 2)},
    {"transparent", Transparent(Image(33, 21), 17)},
    {"transparent index unused", Transparent(Image(33, 21, 16), 200)},
    {"transparent index past the table", Transparent(IndicesPast(Image(33, 21), 64), 150)},
    {"local table only", LocalTable(Image(25, 19, 128), 128, false)},
    {"local table over a global one", LocalTable(Image(25, 19, 64), 64, true)},
    {"local table, background index past it, inside the screen",
     Background(OnScreen(LocalTable(Image(12, 9, 32), 32, true), 30, 20, 4, 5), 100)},
    {"indices past the table", IndicesPast(Image(40, 12), 4)},
    {"indices past the table, transparent", Transparent(IndicesPast(Image(40, 12), 4), 2)},
    {"no table", WithoutTable(Image(40, 12), 2)},
    {"no table, transparent", Transparent(WithoutTable(Image(40, 12), 5), 9)},
    {"one row", Image(300, 1)},
    {"one column", Image(1, 300)},
    {"one pixel", Image(1, 1)},
    {"band edges on box rows", Image(40, 64)},
    {"band edges off box rows", Image(40, 67)},
    {"taller than many bands", Image(23, 1000, 128)},
    {"interlaced, 1 row", Interlaced(Image(9, 1))},
    {"interlaced, 2 rows", Interlaced(Image(9, 2))},
    {"interlaced, 5 rows", Interlaced(Image(9, 5))},
    {"interlaced, 8 rows", Interlaced(Image(9, 8))},
    {"interlaced, 9 rows", Interlaced(Image(9, 9))},
    {"interlaced, 37 rows", Interlaced(Image(13, 37))},
    {"interlaced, inside the screen", Interlaced(OnScreen(Image(13, 21), 30, 40, 5, 6))},
    {"interlaced, transparent", Transparent(Interlaced(Image(13, 37)), 4)},
    {"full table, cleared", Coded(Noise(Image(300, 200)), 8, 0, true)},
    {"full table kept (deferred clear)", Coded(Noise(Image(300, 200)), 8, 0, false)},
    {"full table kept, long strings", Coded(Image(300, 200), 8, 0, false)},
    {"clear codes every 100 codes", Coded(Image(120, 90), 8, 100, true)},
    {"code size 2", Coded(Image(50, 40, 4), 2, 0, true)},
    {"code size 1, a clear code after each", Coded(Image(50, 40, 2), 1, 1, true)},
    {"code size 0, a clear code after each", Coded(Image(50, 40, 2), 0, 1, true)},
    {"code size 4", Coded(Noise(Image(70, 80, 16)), 4, 0, false)},
    {"code size 11", Coded(Image(50, 40), 11, 0, true)},
    {"code size 12", Coded(Image(50, 40), 12, 0, true)},
};

void ExpectQtsPixels(const std::vector<std::uint8_t>& bytes) {
  BgraRaster ours;
  MemorySource source(bytes);
  // Our reader is reached through the opener, which has to pick it from the bytes, while Qt's
  // decoder is told the format.
  OpenWithPortableDecoders(source)->decode({1, 1}, ours);
  BgraRaster qts;
  QtPictureDecoder(bytes, PictureFormat::Gif).decode({1, 1}, qts);
  test::ExpectSamePixelsAsQt(ours, qts);
  EXPECT_EQ(ours.opaque, qts.opaque);
}

TEST(GifAgainstQt, EverySoundLayoutGivesQtsPixels) {
  for (const GifCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ExpectQtsPixels(test::EncodeGif(c.picture));
  }
}

TEST(GifAgainstQt, FixturesGiveQtsPixels) {
  for (const test::FixtureCase& c : test::FixtureCases()) {
    // The fixture list covers other formats too; the file name's prefix picks out the GIF files.
    if (!std::string_view(c.file).starts_with("gif_")) continue;
    SCOPED_TRACE(c.file);
    ExpectQtsPixels(ReadPictureFixture(c.file));
  }
}

}  // namespace
}  // namespace qf
