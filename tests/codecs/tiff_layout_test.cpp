#include "codecs/tiff_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/tiff_writer.h"

namespace qf {
namespace {

using test::TiffHeadAndDirectory;

constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();

TEST(FirstTiffLayout, StripFrameAndSampleSizesFromTheFirstDirectory) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::uint64_t stripBytes;
    std::uint64_t bitsPerPixel;
    std::uint64_t frameBytes;
    std::uint64_t compression = 1;
  };
  const Case cases[] = {
      {"RGB, one row a strip",
       TiffHeadAndDirectory({{256, 3, {3}}, {257, 3, {2}}, {258, 3, {8, 8, 8}}, {277, 3, {3}}, {278, 3, {1}}}),
       9, 24, 18},
      {"no rows per strip: the whole height",
       TiffHeadAndDirectory({{256, 4, {5}}, {257, 4, {7}}, {258, 3, {8}}, {277, 3, {1}}}), 35, 8, 35},
      {"rows per strip beyond the height",
       TiffHeadAndDirectory({{256, 4, {5}}, {257, 4, {7}}, {278, 4, {1000}}}), 7, 1, 4},
      {"bits rounded up to whole bytes a row, down for the frame",
       TiffHeadAndDirectory({{256, 4, {9}}, {257, 4, {2}}, {258, 3, {1}}}), 4, 1, 2},
      {"big-endian tiles of 16-bit RGBA",
       TiffHeadAndDirectory({{256, 4, {1000}}, {257, 4, {1000}}, {258, 3, {16, 16, 16, 16}}, {277, 3, {4}}, {322, 4, {16}}, {323, 4, {32}}, {259, 3, {8}}},
                            true),
       16 * 32 * 8, 64, 1000 * 1000 * 8, 8},
      {"separate planes: one sample a strip",
       TiffHeadAndDirectory({{256, 4, {10}}, {257, 4, {4}}, {258, 3, {16, 16, 16}}, {277, 3, {3}}, {278, 3, {2}}, {284, 3, {2}}, {259, 3, {32773}}}),
       10 * 2 * 2, 48, 10 * 4 * 6, 32773},
      {"YCbCr: its colour may be subsampled, so the luma alone counts for the frame",
       TiffHeadAndDirectory({{256, 4, {64}}, {257, 4, {48}}, {258, 3, {8, 8, 8}}, {277, 3, {3}}, {262, 3, {6}}}),
       64 * 48 * 3, 24, 64 * 48},
      {"a header that claims more than 64 bits can count",
       TiffHeadAndDirectory({{256, 4, {0xFFFFFFFF}}, {257, 4, {0xFFFFFFFF}}, {258, 3, {0xFFFF}}, {277, 3, {0xFFFF}}}),
       kAll, 0xFFFFull * 0xFFFF, kAll},
      {"not a TIFF", {'P', 'K', 3, 4, 0, 0, 0, 0}, 0, 0, 0},
      {"directory past the end", {'I', 'I', 42, 0, 0xFF, 0, 0, 0}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    MemorySource file(c.file);
    const TiffLayout layout = FirstTiffLayout(file);
    EXPECT_EQ(layout.stripBytes, c.stripBytes) << c.name;
    EXPECT_EQ(layout.bitsPerPixel, c.bitsPerPixel) << c.name;
    EXPECT_EQ(layout.frameBytes, c.frameBytes) << c.name;
    EXPECT_EQ(layout.compression, c.compression) << c.name;
    EXPECT_EQ(layout.tileRows, std::string(c.name).find("tiles") != std::string::npos ? 32u : 0u) << c.name;
  }
}

TEST(FirstTiffLayout, CutOffDirectoryReadsNoFurtherThanTheFile) {
  std::vector<std::uint8_t> file =
      TiffHeadAndDirectory({{256, 4, {5}}, {257, 4, {7}}, {258, 3, {8, 8, 8}}, {277, 3, {3}}});
  while (file.size() > 8) {
    file.pop_back();
    MemorySource source(file);
    const TiffLayout layout = FirstTiffLayout(source);  // ASan sees any read past the end
    EXPECT_LE(layout.bitsPerPixel, 24u) << file.size();
  }
}

// The file that once had the TIFF reader allocate and clear 6 GB: its
// claim, counted exactly as the reader counted it.
TEST(FirstTiffLayout, SixteenThousandSamplesAPixelClaimASixGigabyteStrip) {
  std::ifstream in(std::filesystem::path(QF_CRASHERS_DIR) /
                       "tiff_16385_samples_a_pixel_claim_a_6gib_strip.tif",
                   std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(file.empty());
  MemorySource source(file);
  const TiffLayout layout = FirstTiffLayout(source);
  EXPECT_EQ(layout.stripBytes, 65528ull * 6 * 16385);
  EXPECT_EQ(layout.bitsPerPixel, 16385u * 8);
  EXPECT_GT(layout.bitsPerPixel, kMostTiffBitsPerPixel);
}

// Each scheme's largest expansion, at the file size just enough and one
// byte short; schemes without a bound leave the question to the reader.
TEST(FileCanHoldFrame, FileSizeTimesTheSchemesLargestExpansion) {
  struct Case {
    const char* scheme;
    std::uint64_t compression;
    std::uint64_t frameBytesPerFileByte;  // 0: no bound
  };
  const Case cases[] = {
      {"none", 1, 1},
      {"LZW", 5, 4096},
      {"deflate", 8, 1032},
      {"Adobe deflate", 32946, 1032},
      {"PackBits", 32773, 64},
      {"JPEG", 7, 0},
      {"CCITT group 4", 4, 0},
  };
  constexpr std::uint64_t kFileBytes = 1000;
  for (const Case& c : cases) {
    TiffLayout layout;
    layout.compression = c.compression;
    layout.frameBytes = c.frameBytesPerFileByte == 0 ? kAll : kFileBytes * c.frameBytesPerFileByte;
    EXPECT_TRUE(FileCanHoldFrame(layout, kFileBytes)) << c.scheme;
    if (c.frameBytesPerFileByte != 0) {
      EXPECT_FALSE(FileCanHoldFrame(layout, kFileBytes - 1)) << c.scheme;
    }
  }
  TiffLayout uncounted{.frameBytes = kAll, .compression = 1};
  EXPECT_FALSE(FileCanHoldFrame(uncounted, kAll / 2)) << "a frame beyond counting";
}

}  // namespace
}  // namespace qf
