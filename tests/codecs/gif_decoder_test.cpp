#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/app_error.h"
#include "codecs/portable_decoders.h"
#include "codecs/row_bands.h"
#include "system/memory_budget.h"
#include "tests/support/gif_writer.h"

namespace qf {
namespace {

using test::GifPicture;
using Bgra = std::array<std::uint8_t, 4>;

std::optional<Failure> FailureOf(const std::vector<std::uint8_t>& bytes, BgraRaster& raster) {
  try {
    MemorySource source(bytes);
    OpenWithPortableDecoders(source)->decode({1, 1}, raster);
  } catch (const AppError& e) {
    return e.failure();
  }
  return std::nullopt;
}

std::optional<Failure> FailureOf(const std::vector<std::uint8_t>& bytes) {
  BgraRaster raster;
  return FailureOf(bytes, raster);
}

Bgra PixelAt(const BgraRaster& raster, int x, int y) {
  const std::uint8_t* p = &raster.pixels[4 * static_cast<std::size_t>(y * raster.width + x)];
  return {p[0], p[1], p[2], p[3]};
}

// A 4 x 2 image of indices 0 to 7 over a table of two entries (red, blue).
GifPicture TwoColours() {
  GifPicture picture;
  picture.screenWidth = picture.width = 4;
  picture.screenHeight = picture.height = 2;
  picture.globalTable = {255, 0, 0, 0, 0, 255};
  picture.codeSize = 3;
  picture.indices = {0, 1, 2, 3, 4, 5, 6, 7};
  return picture;
}

constexpr Bgra kRed{0, 0, 255, 255};
constexpr Bgra kBlue{255, 0, 0, 255};

TEST(GifDecoder, ColoursComeFromTheTableWithTransparencyAndTheScreenAround) {
  // Indices past the table are white, opaque without transparency.
  BgraRaster raster;
  ASSERT_EQ(FailureOf(test::EncodeGif(TwoColours()), raster), std::nullopt);
  EXPECT_EQ(PixelAt(raster, 0, 0), kRed);
  EXPECT_EQ(PixelAt(raster, 1, 0), kBlue);
  EXPECT_EQ(PixelAt(raster, 2, 0), (Bgra{255, 255, 255, 255}));
  EXPECT_TRUE(raster.opaque);

  // The transparent index keeps its colour at alpha 0; past the table is
  // transparent white.
  GifPicture transparent = TwoColours();
  transparent.transparentIndex = 1;
  ASSERT_EQ(FailureOf(test::EncodeGif(transparent), raster), std::nullopt);
  EXPECT_EQ(PixelAt(raster, 0, 0), kRed);
  EXPECT_EQ(PixelAt(raster, 1, 0), (Bgra{255, 0, 0, 0}));
  EXPECT_EQ(PixelAt(raster, 3, 1), (Bgra{255, 255, 255, 0}));
  EXPECT_FALSE(raster.opaque);

  // The whole screen comes, in the background index's colour around the
  // image.
  GifPicture inside = TwoColours();
  inside.screenWidth = 7;
  inside.screenHeight = 5;
  inside.left = 2;
  inside.top = 3;
  inside.backgroundIndex = 1;
  ASSERT_EQ(FailureOf(test::EncodeGif(inside), raster), std::nullopt);
  ASSERT_EQ(raster.width, 7);
  ASSERT_EQ(raster.height, 5);
  EXPECT_EQ(PixelAt(raster, 0, 0), kBlue);
  EXPECT_EQ(PixelAt(raster, 2, 3), kRed);
  EXPECT_EQ(PixelAt(raster, 6, 4), kBlue);

  // A local table's colours are not taken for the screen around: black.
  inside.localTable = {0, 255, 0, 0, 0, 255};
  ASSERT_EQ(FailureOf(test::EncodeGif(inside), raster), std::nullopt);
  EXPECT_EQ(PixelAt(raster, 0, 0), (Bgra{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(raster, 2, 3), (Bgra{0, 255, 0, 255}));
}

TEST(GifDecoder, InterlacedRowsGoWhereTheFourPassesPutThem) {
  // Each row its own colour, so a row out of place shows. Short images
  // leave passes empty; a screen shorter than the image cuts it after the
  // passes have been counted over all its rows.
  struct Case {
    int height;
    int screenHeight;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {13, 13}, {37, 37}, {4, 3}, {12, 5}, {25, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " rows on a screen of " << c.screenHeight);
    GifPicture picture;
    picture.screenWidth = picture.width = 3;
    picture.screenHeight = c.screenHeight;
    picture.height = c.height;
    for (int entry = 0; entry < 64; ++entry) {
      picture.globalTable.insert(picture.globalTable.end(), {static_cast<std::uint8_t>(4 * entry), 0, 0});
    }
    picture.codeSize = 6;
    for (int y = 0; y < c.height; ++y) picture.indices.insert(picture.indices.end(), 3, static_cast<std::uint8_t>(y));
    picture.interlaced = true;
    BgraRaster raster;
    ASSERT_EQ(FailureOf(test::EncodeGif(picture), raster), std::nullopt);
    ASSERT_EQ(raster.height, c.screenHeight);
    for (int y = 0; y < c.screenHeight; ++y) {
      EXPECT_EQ(PixelAt(raster, 2, y), (Bgra{0, 0, static_cast<std::uint8_t>(4 * y), 255})) << "row " << y;
    }
  }
}

// The sub-blocks of a picture's image data, replaced.
GifPicture WithData(GifPicture picture, std::vector<std::uint8_t> data) {
  picture.data = std::move(data);
  return picture;
}

TEST(GifDecoder, ImageDataEndingBeforeTheLastPixelIsABadPicture) {
  const std::vector<std::uint8_t> whole = test::EncodeGif(TwoColours());
  constexpr std::size_t kCodeSizeAt = 13 + 6 + 10;  // after the screen, its table and the image descriptor
  for (std::size_t length = kCodeSizeAt; length < whole.size() - 1; ++length) {
    SCOPED_TRACE(testing::Message() << "cut at " << length);
    EXPECT_EQ(FailureOf({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)}), Failure::kBadPicture);
  }
  // Codes of 4 bits, 5 from the eighth on: clear 8, end 9.
  const std::pair<const char*, std::vector<std::uint8_t>> early[] = {
      {"end code after 7 of 8 pixels", test::GifSubBlocksOfCodes({{8, 4}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {9, 5}})},
      {"sub-blocks ending after 2 pixels", test::GifSubBlocksOfCodes({{8, 4}, {0, 4}, {1, 4}})},
      {"no data at all", {0}},
  };
  for (const auto& [what, data] : early) {
    SCOPED_TRACE(what);
    EXPECT_EQ(FailureOf(test::EncodeGif(WithData(TwoColours(), data))), Failure::kBadPicture);
  }
  // Without an end code, after the last pixel: as sound as with one.
  EXPECT_EQ(FailureOf(test::EncodeGif(WithData(
                TwoColours(), test::GifSubBlocksOfCodes({{8, 4}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 5}})))),
            std::nullopt);
}

TEST(GifDecoder, UndefinedCodesAndCodeSizesPast12AreABadPicture) {
  // Codes of 4 bits: clear 8, end 9, the first string added 10.
  const std::pair<const char*, GifPicture> cases[] = {
      {"a code past the next one to be defined",
       WithData(TwoColours(), test::GifSubBlocksOfCodes({{8, 4}, {0, 4}, {1, 4}, {12, 4}, {9, 4}}))},
      {"a string's code as the first after a clear", WithData(TwoColours(), test::GifSubBlocksOfCodes({{8, 4}, {10, 4}, {9, 4}}))},
      {"code size 12: a string's code with no room to define it",
       [] {
         GifPicture picture = TwoColours();
         picture.codeSize = 12;
         picture.data = test::GifSubBlocksOfCodes({{4096, 13}, {0, 13}, {4098, 13}, {4097, 13}});
         return picture;
       }()},
      {"code size 13", [] {
         GifPicture picture = TwoColours();
         picture.codeSize = 13;
         return WithData(picture, {1, 0, 0});
       }()},
      {"code size 255", [] {
         GifPicture picture = TwoColours();
         picture.codeSize = 255;
         return WithData(picture, {1, 0, 0});
       }()},
  };
  for (const auto& [what, picture] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(FailureOf(test::EncodeGif(picture)), Failure::kBadPicture);
  }
}

class CountRows final : public RowReceiver {
 public:
  void frameSize(PixelSize /*decoded*/) override {}
  void rows(BgraRaster& band, int /*firstRow*/) noexcept override { count += band.height; }
  int count = 0;
};

TEST(GifDecoder, ScreenPastItsImageMustFitTheBudgetAnImageCoveringItStreams) {
  const MemoryBudgetShare budget(std::uint64_t{1} << 30);
  GifPicture tiny = TwoColours();
  tiny.screenWidth = tiny.screenHeight = 65535;
  EXPECT_EQ(FailureOf(test::EncodeGif(tiny)), Failure::kOutOfResources);

  // The image's data ends within its first row: decoding stops there.
  GifPicture covering = TwoColours();
  covering.screenWidth = covering.width = 65535;
  covering.screenHeight = covering.height = 65535;
  covering.data = test::GifSubBlocksOfCodes({{8, 4}, {0, 4}, {10, 4}, {11, 4}, {12, 4}});
  const std::vector<std::uint8_t> bytes = test::EncodeGif(covering);
  MemorySource source(bytes);
  const auto decoder = OpenWithPortableDecoders(source);
  EXPECT_EQ(decoder->rowsHeldInBands(), kRowsPerBand);
  BgraRaster band;
  CountRows rows;
  try {
    decoder->decodeInBands(decoder->size(), band, rows);
    ADD_FAILURE() << "decoded";
  } catch (const AppError& e) {
    EXPECT_EQ(e.failure(), Failure::kBadPicture);
  }
  EXPECT_EQ(rows.count, 0);
}

TEST(GifDecoder, RowsHeldAreABandsUnlessInterlaced) {
  GifPicture picture = TwoColours();
  picture.screenHeight = picture.height = 40;
  picture.indices.resize(4 * 40);
  for (bool interlaced : {false, true}) {
    picture.interlaced = interlaced;
    const std::vector<std::uint8_t> bytes = test::EncodeGif(picture);
    MemorySource source(bytes);
    EXPECT_EQ(OpenWithPortableDecoders(source)->rowsHeldInBands(), interlaced ? 40 : kRowsPerBand);
  }
}

}  // namespace
}  // namespace qf
