/*
 * Checks that JpegDecoder and Qt's JPEG reader agree on size and, within a small tolerance, on
 * every byte of the pixels, for baseline, progressive, grey, CMYK and subsampled fixtures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "codecs/jpeg_decoder.h"
#include "codecs/qt/qt_picture_decoder.h"
#include "tests/support/picture_fixtures.h"

namespace qf {
namespace {

TEST(JpegDecoder, FullScaleMatchesQtsJpegReader) {
  for (const char* file : {"jpeg_baseline_red_over_blue_64x48.jpg", "jpeg_progressive_red_over_blue_61x47.jpg",
                           "jpeg_grey.jpg", "jpeg_cmyk_adobe_red_then_grey.jpg", "jpeg_420_gradient_37x29.jpg",
                           "jpeg_422_restart_markers_gradient_37x29.jpg"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> bytes = ReadPictureFixture(file);
    BgraRaster fast, reference;
    // Asking for at least 1048576 pixels each way, far more than the fixtures have, leaves no room
    // for decoding at a reduced scale.
    JpegDecoder(bytes).decode({1 << 20, 1 << 20}, fast);
    QtPictureDecoder(bytes, PictureFormat::Jpeg).decode({1 << 20, 1 << 20}, reference);
    ASSERT_EQ(fast.width, reference.width);
    ASSERT_EQ(fast.height, reference.height);
    int worst = 0;
    // The sizes were asserted equal above, so one index is valid for both rasters.
    for (std::size_t i = 0; i < std::size_t{4} * fast.width * fast.height; ++i) {
      worst = std::max(worst, std::abs(fast.pixels[i] - reference.pixels[i]));
    }
    EXPECT_LE(worst, 2);
  }
}

}  // namespace
}  // namespace qf
