// Decoders that stream hand on, band by band, exactly the frame they decode
// whole, and the stretch makes the same box of it either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "base/app_error.h"
#include "codecs/portable_decoders.h"
#include "codecs/row_bands.h"
#include "system/file_source.h"
#include "tests/support/band_decode.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/failing_source.h"
#include "tests/support/gif_writer.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::PngImage;

// Samples that differ from pixel to pixel and row to row, so that a row
// out of place or a band handed on twice shows.
PngImage Pattern(int width, int height, int colourType, int bitDepth, bool interlaced) {
  PngImage image{width, height, colourType, bitDepth, interlaced, {}, {}, {}};
  const int channels = test::ChannelsOf(colourType);
  const unsigned top = (1u << bitDepth) - 1;
  for (int i = 0; i < width * height * channels; ++i) {
    image.samples.push_back(static_cast<std::uint16_t>((i * 2654435761u >> 7) % (top + 1)));
  }
  if (colourType == 3) {
    for (unsigned entry = 0; entry <= top; ++entry) {
      image.palette.insert(image.palette.end(), {static_cast<std::uint8_t>(entry * 5), static_cast<std::uint8_t>(~entry),
                                                 static_cast<std::uint8_t>(entry * 3)});
      image.transparency.push_back(static_cast<std::uint8_t>(entry * 41));
    }
  }
  return image;
}

struct PngCase {
  const char* what;
  int width, height, colourType, bitDepth;
  bool interlaced;
  int boxWidth, boxHeight;
};

// Bands are 16 rows: a 64-row picture into a box 4 rows high ends a band
// on every box row's last source row, into 5 rows it does not.
const PngCase kPngCases[] = {
    {"band edges on box rows", 40, 64, 2, 8, false, 4, 4},
    {"band edges off box rows", 40, 64, 2, 8, false, 5, 5},
    {"enlarged, box rows inside one band", 7, 33, 2, 8, false, 90, 200},
    {"one row", 300, 1, 2, 8, false, 30, 20},
    {"one column", 1, 300, 2, 8, false, 20, 30},
    {"one pixel", 1, 1, 6, 8, false, 3, 3},
    {"taller than many bands", 23, 1000, 2, 8, false, 17, 61},
    {"alpha", 45, 70, 6, 8, false, 13, 11},
    {"16-bit alpha", 19, 50, 6, 16, false, 9, 17},
    {"palette with alpha", 33, 47, 3, 4, false, 16, 9},
    {"grey, 1 bit", 29, 40, 0, 1, false, 8, 8},
    {"grey and alpha", 21, 34, 4, 8, false, 10, 10},
    {"interlaced, decoded whole", 30, 40, 6, 8, true, 7, 9},
};

TEST(StreamedDecode, PngBandsGiveTheWholeDecodesFrameAndBox) {
  for (const PngCase& c : kPngCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes =
        test::EncodePng(Pattern(c.width, c.height, c.colourType, c.bitDepth, c.interlaced));
    test::ExpectSameBothWays(test::DecodeBothWays(OpenWithPortableDecoders, bytes, c.boxWidth, c.boxHeight),
                             !c.interlaced);
  }
}

struct BmpCase {
  const char* what;
  int width, height, bits;
  std::uint32_t compression;
  int boxWidth, boxHeight;
};

const BmpCase kBmpCases[] = {
    {"bottom-up, band edges on box rows", 40, 64, 24, 0, 4, 4},
    {"top-down, band edges off box rows", 40, -64, 24, 0, 5, 5},
    {"bottom-up, taller than many bands", 13, 700, 8, 0, 11, 50},
    {"top-down, 1 bit", 70, -45, 1, 0, 9, 9},
    {"4 bits, one row", 301, 1, 4, 0, 30, 20},
    {"16 bits, one column", 1, 200, 16, 0, 20, 30},
    {"32 bits with alpha mask", 21, 50, 32, 3, 10, 12},
};

TEST(StreamedDecode, BmpBandsGiveTheWholeDecodesFrameAndBox) {
  for (const BmpCase& c : kBmpCases) {
    SCOPED_TRACE(c.what);
    test::BmpPicture picture;
    picture.width = c.width;
    picture.height = c.height;
    picture.bitsPerPixel = c.bits;
    picture.compression = c.compression;
    if (c.compression == 3) {
      picture.headerBytes = 108;
      picture.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    }
    test::ExpectSameBothWays(
        test::DecodeBothWays(OpenWithPortableDecoders, test::EncodeBmp(picture), c.boxWidth, c.boxHeight), true);
  }
}

struct GifCase {
  const char* what;
  int screenWidth, screenHeight;
  int left, top, width, height;
  bool interlaced;
  int transparentIndex;
  int boxWidth, boxHeight;
};

// The screen's rows above, below and beside the image come in the bands too.
const GifCase kGifCases[] = {
    {"band edges on box rows", 40, 64, 0, 0, 40, 64, false, -1, 4, 4},
    {"band edges off box rows", 40, 64, 0, 0, 40, 64, false, -1, 5, 5},
    {"taller than many bands", 23, 1000, 0, 0, 23, 1000, false, -1, 17, 61},
    {"one row", 300, 1, 0, 0, 300, 1, false, -1, 30, 20},
    {"one column", 1, 300, 0, 0, 1, 300, false, -1, 20, 30},
    {"transparent", 45, 70, 0, 0, 45, 70, false, 3, 13, 11},
    {"inside the screen, rows above and below", 50, 90, 7, 20, 30, 37, false, -1, 11, 13},
    {"inside the screen, transparent", 50, 90, 7, 20, 30, 37, false, 3, 11, 13},
    {"past the screen's edges", 30, 40, 10, 25, 45, 33, false, -1, 9, 9},
    {"interlaced, decoded whole", 30, 40, 0, 0, 30, 40, true, -1, 7, 9},
};

TEST(StreamedDecode, GifBandsGiveTheWholeDecodesFrameAndBox) {
  for (const GifCase& c : kGifCases) {
    SCOPED_TRACE(c.what);
    test::GifPicture picture;
    picture.screenWidth = c.screenWidth;
    picture.screenHeight = c.screenHeight;
    picture.left = c.left;
    picture.top = c.top;
    picture.width = c.width;
    picture.height = c.height;
    picture.interlaced = c.interlaced;
    picture.transparentIndex = c.transparentIndex;
    picture.backgroundIndex = 9;
    for (int entry = 0; entry < 256; ++entry) {
      picture.globalTable.insert(picture.globalTable.end(), {static_cast<std::uint8_t>(entry * 5), static_cast<std::uint8_t>(~entry),
                                                             static_cast<std::uint8_t>(entry * 3)});
    }
    for (int i = 0; i < c.width * c.height; ++i) picture.indices.push_back(static_cast<std::uint8_t>((i * 2654435761u >> 7) % 256));
    test::ExpectSameBothWays(
        test::DecodeBothWays(OpenWithPortableDecoders, test::EncodeGif(picture), c.boxWidth, c.boxHeight), !c.interlaced);
  }
}

TEST(StreamedDecode, PictureEndingInTheMiddleOfABandIsABadPictureWithNothingWritten) {
  // The header says 40 rows, the image data holds 37: they run out in the
  // third band, after two have been stretched.
  constexpr std::size_t kSignatureAndHeader = 8 + 25;
  const std::vector<std::uint8_t> whole = test::EncodePng(Pattern(24, 40, 2, 8, false));
  std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + kSignatureAndHeader);
  for (const auto& chunk : {test::PngChunk("IDAT", test::PngImageData(Pattern(24, 37, 2, 8, false))),
                            test::PngChunk("IEND", {})}) {
    cut.insert(cut.end(), chunk.begin(), chunk.end());
  }
  test::ExpectBadPictureWithNothingWritten(OpenWithPortableDecoders, cut, "cut.png");
}

// Pictures of many bands, and several times the bytes that a reader reads
// ahead, so that their second half is read after the first bands came.
std::vector<std::uint8_t> LongPng() {
  PngImage image = Pattern(400, 200, 2, 8, false);
  // Noise, which deflate cannot shrink as it does the pattern's repeats.
  std::minstd_rand noise(7);
  for (std::uint16_t& sample : image.samples) sample = static_cast<std::uint16_t>(noise() & 0xFF);
  return test::EncodePng(image);
}
std::vector<std::uint8_t> LongBmp() {
  test::BmpPicture picture;
  picture.width = 400;
  picture.height = -200;
  return test::EncodeBmp(picture);
}

std::vector<std::uint8_t> LongGif() {
  // Wider than the others: LZW packs noise closer than deflate does.
  test::GifPicture picture;
  picture.screenWidth = picture.width = 1000;
  picture.screenHeight = picture.height = 200;
  picture.globalTable.resize(3 * 256);
  std::minstd_rand noise(7);
  for (int i = 0; i < 1000 * 200; ++i) picture.indices.push_back(static_cast<std::uint8_t>(noise()));
  return test::EncodeGif(picture);
}

struct StreamedFile {
  const char* what;
  std::vector<std::uint8_t> (*bytes)();
};
const StreamedFile kStreamedFiles[] = {{"PNG", LongPng}, {"BMP", LongBmp}, {"GIF", LongGif}};

// Where the system lets another program cut a file short while it is read.
TEST(StreamedDecode, FileCutShortAfterItWasOpenedIsABadPicture) {
  for (const StreamedFile& c : kStreamedFiles) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = c.bytes();
    test::TempDir folder;
    const std::filesystem::path file = folder / "picture";
    test::WriteBytes(file, std::string(bytes.begin(), bytes.end()));
    PixelBytes unused;
    FileSource source(file, unused);
    const auto decoder = OpenWithPortableDecoders(source);
    std::error_code refused;
    std::filesystem::resize_file(file, bytes.size() / 2, refused);
#ifdef _WIN32
    // Windows lets no one else write a file while it is read.
    EXPECT_TRUE(refused);
    continue;
#endif
    ASSERT_FALSE(refused) << refused.message();
    BgraRaster band;
    IgnoreRows rows;
    try {
      decoder->decodeInBands(decoder->size(), band, rows);
      ADD_FAILURE() << "decoded";
    } catch (const AppError& error) {
      EXPECT_EQ(error.failure(), Failure::kBadPicture);
    }
    EXPECT_TRUE(unused.empty()) << "read whole";
  }
}

TEST(StreamedDecode, FileThatFailsToReadPartWayIsAReadError) {
  for (const StreamedFile& c : kStreamedFiles) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = c.bytes();
    test::FailingSource source(bytes, bytes.size() / 2);
    const test::BandsDecoded failed = test::DecodeInBands(OpenWithPortableDecoders, source);
    EXPECT_EQ(failed.failure, Failure::kStreamRead);
    EXPECT_GT(failed.rows, 0) << "failed before the first band";
    test::FailingSource sound(bytes, bytes.size());
    const test::BandsDecoded all = test::DecodeInBands(OpenWithPortableDecoders, sound);
    EXPECT_EQ(all.failure, std::nullopt);
    EXPECT_EQ(all.rows, 200);
  }
}

}  // namespace
}  // namespace qf
