#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "codecs/jpeg_decoder.h"
#include "tests/support/picture_fixtures.h"

namespace qf {
namespace {

// A 16 x 8 four-component JPEG of one colour, as the given colour space,
// with or without the Adobe marker that says the values are inverted.
std::vector<std::uint8_t> EncodeFourComponents(const std::uint8_t (&stored)[4], J_COLOR_SPACE space, bool adobe) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = 16;
  cinfo.image_height = 8;
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, space);
  jpeg_set_quality(&cinfo, 100, TRUE);
  cinfo.write_Adobe_marker = adobe;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row;
  for (int x = 0; x < 16; ++x) row.insert(row.end(), stored, stored + 4);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

TEST(JpegDecoder, CmykAndYcckBecomeRgb) {
  struct Case {
    const char* what;
    std::uint8_t stored[4];
    J_COLOR_SPACE space;
    bool adobe;
    int b, g, r;
  };
  const Case cases[] = {
      {"plain CMYK red", {0, 255, 255, 0}, JCS_CMYK, false, 0, 0, 255},
      {"plain CMYK half black", {0, 0, 0, 128}, JCS_CMYK, false, 127, 127, 127},
      {"plain CMYK cyan", {255, 0, 0, 0}, JCS_CMYK, false, 255, 255, 0},
      {"Adobe inverted CMYK red", {255, 0, 0, 255}, JCS_CMYK, true, 0, 0, 255},
      {"Adobe inverted CMYK half black", {255, 255, 255, 127}, JCS_CMYK, true, 127, 127, 127},
      {"Adobe inverted YCCK red", {255, 0, 0, 255}, JCS_YCCK, true, 0, 0, 255},
      {"Adobe inverted YCCK cyan", {0, 255, 255, 255}, JCS_YCCK, true, 255, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = EncodeFourComponents(c.stored, c.space, c.adobe);
    BgraRaster raster;
    JpegDecoder(bytes).decode({16, 8}, raster);
    ASSERT_EQ(raster.width, 16);
    const std::uint8_t* px = raster.pixels.data() + 4 * (4 * 16 + 8);
    EXPECT_NEAR(px[0], c.b, 3);
    EXPECT_NEAR(px[1], c.g, 3);
    EXPECT_NEAR(px[2], c.r, 3);
    EXPECT_EQ(px[3], 255);
    EXPECT_TRUE(raster.opaque);
  }
}

TEST(JpegDecoder, DctScalingPicksTheSmallestFastScaleCoveringTheRequest) {
  // 61 x 47 decodes at 1/8, 2/8, 4/8 and 8/8 to 8x6, 16x12, 31x24, 61x47;
  // the other eighths are slower than the next of these and never chosen.
  struct Case {
    PixelSize atLeast;
    PixelSize expected;
  };
  const Case cases[] = {
      {{0, 0}, {8, 6}},      {{8, 6}, {8, 6}},        {{9, 1}, {16, 12}},      {{1, 7}, {16, 12}},
      {{17, 1}, {31, 24}},   {{31, 24}, {31, 24}},    {{32, 1}, {61, 47}},     {{1, 37}, {61, 47}},
      {{61, 47}, {61, 47}},  {{62, 1}, {61, 47}},     {{1000, 1000}, {61, 47}},  // never enlarged
  };
  const std::vector<std::uint8_t> bytes = ReadPictureFixture("jpeg_progressive_red_over_blue_61x47.jpg");
  JpegDecoder decoder(bytes);
  BgraRaster raster;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at least " << c.atLeast.width << "x" << c.atLeast.height);
    decoder.decode(c.atLeast, raster);  // one decoder serves several decodes
    EXPECT_EQ(raster.width, c.expected.width);
    EXPECT_EQ(raster.height, c.expected.height);
    EXPECT_EQ(decoder.size().width, 61);
    // A reduced frame still shows the picture: red on top, blue below.
    const std::uint8_t* top = raster.pixels.data();
    const std::uint8_t* bottom = raster.pixels.data() + std::size_t{4} * raster.width * (raster.height - 1);
    EXPECT_GT(top[2], 200);
    EXPECT_GT(bottom[0], 200);
  }
}

// Keeps what a decoder hands on in bands, and checks the order it comes in.
class BandCollector final : public RowReceiver {
 public:
  void frameSize(PixelSize decoded) override {
    EXPECT_EQ(sizeCalls++, 0);
    size = decoded;
  }
  void rows(BgraRaster& band, int firstRow) noexcept override {
    EXPECT_EQ(sizeCalls, 1) << "rows before the size";
    EXPECT_EQ(firstRow, nextRow) << "rows out of order";
    EXPECT_EQ(band.width, size.width);
    nextRow = firstRow + band.height;
    pixels.insert(pixels.end(), band.pixels.begin(),
                  band.pixels.begin() + std::ptrdiff_t(4) * band.width * band.height);
  }
  int sizeCalls = 0;
  int nextRow = 0;
  PixelSize size;
  std::vector<std::uint8_t> pixels;
};

TEST(JpegDecoder, BandsCarryTheWholeFramesRowsOnceInOrder) {
  for (const char* name : {"jpeg_420_gradient_37x29.jpg", "jpeg_422_restart_markers_gradient_37x29.jpg",
                           "jpeg_progressive_red_over_blue_61x47.jpg", "jpeg_grey.jpg",
                           "jpeg_cmyk_adobe_red_then_grey.jpg"}) {
    const std::vector<std::uint8_t> bytes = ReadPictureFixture(name);
    for (PixelSize atLeast : {PixelSize{1, 1}, PixelSize{1000, 1000}}) {
      SCOPED_TRACE(testing::Message() << name << " at least " << atLeast.width);
      BgraRaster whole;
      JpegDecoder(bytes).decode(atLeast, whole);
      BgraRaster band;
      BandCollector collector;
      JpegDecoder(bytes).decodeInBands(atLeast, band, collector);
      EXPECT_EQ(collector.size.width, whole.width);
      EXPECT_EQ(collector.nextRow, whole.height);
      EXPECT_TRUE(std::equal(collector.pixels.begin(), collector.pixels.end(), whole.pixels.begin(),
                             whole.pixels.begin() + std::ptrdiff_t(4) * whole.width * whole.height));
      EXPECT_EQ(collector.pixels.size(), std::size_t(4) * whole.width * whole.height);
    }
  }
}

TEST(JpegDecoder, TruncatedFileFailsInBandsToo) {
  std::vector<std::uint8_t> bytes = ReadPictureFixture("jpeg_420_gradient_37x29.jpg");
  bytes.resize(bytes.size() * 2 / 3);
  BgraRaster band;
  BandCollector collector;
  try {
    JpegDecoder(bytes).decodeInBands({1000, 1000}, band, collector);
    ADD_FAILURE() << "a truncated file decoded";
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "画像が不正です");
  }
  EXPECT_LT(collector.nextRow, 29);
}

TEST(JpegDecoder, HostileFilesFailFast) {
  const std::vector<std::uint8_t> original = ReadPictureFixture("jpeg_progressive_red_over_blue_61x47.jpg");
  constexpr std::size_t kLastScan = 549, kEndMarker = 560, kFrameHeight = 163;

  // The last scan repeated until a decoder would be busy for ages.
  std::vector<std::uint8_t> manyScans(original.begin(), original.begin() + kEndMarker);
  for (int i = 0; i < 600; ++i) {
    manyScans.insert(manyScans.end(), original.begin() + kLastScan, original.begin() + kEndMarker);
  }
  manyScans.insert(manyScans.end(), original.begin() + kEndMarker, original.end());

  // A frame header claiming 65000 x 65000 over a few hundred bytes of data.
  std::vector<std::uint8_t> hugeFrame = original;
  for (std::size_t i = 0; i < 4; i += 2) {
    hugeFrame[kFrameHeight + i] = 0xFD;
    hugeFrame[kFrameHeight + i + 1] = 0xE8;
  }

  for (const auto* bytes : {&manyScans, &hugeFrame}) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    try {
      BgraRaster raster;
      JpegDecoder(*bytes).decode({100, 100}, raster);
    } catch (const AppError& e) {
      error = e.what();
    }
    EXPECT_TRUE(error == "画像が不正です" || error == "システムリソースが足りません") << error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

}  // namespace
}  // namespace qf
