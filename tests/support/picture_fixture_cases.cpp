#include "tests/support/picture_fixture_cases.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/picture_fixtures.h"

namespace qf::test {

constexpr Bgra kRed{0, 0, 255, 255};
constexpr Bgra kBlue{255, 0, 0, 255};
constexpr Bgra kWhite{255, 255, 255, 255};

const std::vector<FixtureCase>& FixtureCases() {
  static const std::vector<FixtureCase> cases = {
      {"gif_two_frames_red_then_blue.gif", 8, 6, true, 0, {{0, 0, kRed}, {7, 5, kRed}}},
      {"gif_left_red_right_transparent.gif", 8, 6, false, 0, {{0, 0, kRed}, {7, 5, {0, 0, 0, 0}}}},
      {"gif_interlaced_red_over_blue_on_a_white_screen.gif", 10, 16, true, 0, {{0, 0, kWhite}, {1, 2, kRed}, {8, 7, kRed}, {1, 8, kBlue}, {8, 13, kBlue}, {9, 15, kWhite}}},
      {"gif_noise_fills_the_code_table_local_greys.gif", 64, 64, true, 0, {{0, 0, {0, 0, 0, 255}}, {63, 63, kWhite}}},
      {"ico_first_256_png_compressed_lime.ico", 256, 256, true, 0, {{255, 255, {0, 255, 0, 255}}}},
      {"tiff_16bit_rgb_123456789abc.tif", 8, 6, true, 1, {{3, 3, {0x9A, 0x56, 0x12, 255}}}},
      {"tiff_orientation_tag_ignored_red_over_blue.tif", 8, 6, true, 0, {{0, 0, kRed}, {7, 5, kBlue}}},
      {"tiff_two_pages_red_then_blue.tif", 8, 3, true, 0, {{0, 0, kRed}, {7, 2, kRed}}},
      {"ico_three_sizes_first_lime_12.ico", 12, 12, true, 0, {{0, 0, {0, 255, 0, 255}}, {11, 11, {0, 255, 0, 255}}}},
      {"png_interlaced_red_over_blue.png", 8, 6, true, 0, {{0, 0, kRed}, {7, 2, kRed}, {0, 3, kBlue}, {7, 5, kBlue}}},
      {"png_16bit_rgb_123456789abc.png", 8, 6, true, 1, {{3, 3, {0x9A, 0x56, 0x12, 255}}}},
      {"png_grey.png", 8, 6, true, 1, {{0, 0, {128, 128, 128, 255}}}},
      {"png_grey_alpha_quarter.png", 8, 6, false, 1, {{0, 0, {128, 128, 128, 64}}}},
      {"png_rgba_red_half_alpha.png", 8, 6, false, 1, {{0, 0, {0, 0, 255, 128}}}},
      {"png_palette_left_red_right_transparent.png", 8, 6, false, 0, {{0, 0, kRed}, {3, 5, kRed}, {4, 0, {0, 0, 0, 0}}}},
      {"jpeg_baseline_red_over_blue_64x48.jpg", 64, 48, true, 8, {{2, 2, kRed}, {61, 21, kRed}, {2, 26, kBlue}, {61, 45, kBlue}}},
      {"jpeg_progressive_red_over_blue_61x47.jpg", 61, 47, true, 8, {{2, 2, kRed}, {58, 21, kRed}, {2, 26, kBlue}, {58, 45, kBlue}}},
      {"jpeg_grey.jpg", 16, 16, true, 2, {{8, 8, {128, 128, 128, 255}}}},
      {"jpeg_cmyk_adobe_red_then_grey.jpg", 32, 16, true, 8, {{4, 8, kRed}, {28, 8, {127, 127, 127, 255}}}},
      {"bmp_24bit_red_over_blue.bmp", 8, 6, true, 0, {{0, 0, kRed}, {7, 5, kBlue}}},
      {"bmp_8bit_palette_red_over_blue.bmp", 8, 6, true, 0, {{0, 0, kRed}, {7, 5, kBlue}}},
      {"bmp_top_down_red_over_blue.bmp", 2, 2, true, 0, {{0, 0, kRed}, {1, 0, kRed}, {0, 1, kBlue}, {1, 1, kBlue}}},
      {"bmp_32bit_red_half_alpha.bmp", 8, 6, false, 1, {{0, 0, {0, 0, 255, 128}}}},
      {"tiff_rgba_blue_half_alpha.tif", 8, 6, false, 1, {{0, 0, {255, 0, 0, 128}}}},
      {"tiff_grey.tif", 8, 6, true, 1, {{0, 0, {128, 128, 128, 255}}}},
  };
  return cases;
}

void ExpectFixturesDecodeWith(PictureOpener open) {
  for (const FixtureCase& c : FixtureCases()) {
    SCOPED_TRACE(c.file);
    const std::vector<std::uint8_t> bytes = ReadPictureFixture(c.file);
    MemorySource source(bytes);
    auto decoder = open(source);
    EXPECT_EQ(decoder->size().width, c.width);
    EXPECT_EQ(decoder->size().height, c.height);
    BgraRaster raster;
    decoder->decode({c.width, c.height}, raster);
    ASSERT_EQ(raster.width, c.width);
    ASSERT_EQ(raster.height, c.height);
    ASSERT_GE(raster.pixels.size(), std::size_t{4} * c.width * c.height);
    EXPECT_EQ(raster.opaque, c.opaque);
    for (const PixelCheck& p : c.pixels) {
      const std::uint8_t* px = raster.pixels.data() + 4 * (p.y * c.width + p.x);
      SCOPED_TRACE("pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
      EXPECT_NEAR(px[0], p.colour.b, c.tolerance);
      EXPECT_NEAR(px[1], p.colour.g, c.tolerance);
      EXPECT_NEAR(px[2], p.colour.r, c.tolerance);
      EXPECT_NEAR(px[3], p.colour.a, c.tolerance);
    }
  }
}

}  // namespace qf::test
