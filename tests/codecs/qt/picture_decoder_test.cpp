#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/app_error.h"
#include "codecs/picture_decoder.h"
#include "codecs/qt/qt_picture_opener.h"
#include "codecs/picture_format.h"
#include "tests/support/picture_fixture_cases.h"
#include "tests/support/picture_fixtures.h"
#include "quiet_qt_messages.h"

namespace qf {
namespace {

BgraRaster Decode(std::span<const std::uint8_t> bytes, PixelSize atLeast = {1 << 30, 1 << 30}) {
  MemorySource source(bytes);
  auto decoder = OpenPictureWithQt(source);
  BgraRaster raster;
  decoder->decode(atLeast, raster);
  return raster;
}

// Runs `action` and returns the AppError's message, or "" if none was thrown.
template <class Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const AppError& e) {
    return e.what();
  }
  return "";
}

using test::FixtureCase;
using test::FixtureCases;

TEST(PictureDecoder, FixturesDecodeToStoredSizeAndColours) {
  test::ExpectFixturesDecodeWith(&OpenPictureWithQt);
}

TEST(PictureDecoder, PicturesForQtsReadersWaitWhileTheReadersAreHeld) {
  const std::vector<std::uint8_t> ico = ReadPictureFixture("ico_three_sizes_first_lime_12.ico");
  const std::vector<std::uint8_t> jpeg = ReadPictureFixture("jpeg_baseline_red_over_blue_64x48.jpg");
  std::optional<QtReadersHeld> held(std::in_place);
  MemorySource jpegSource(jpeg);
  EXPECT_NE(OpenPictureWithQt(jpegSource), nullptr);  // a decoder of our own does not wait

  std::atomic<bool> opened = false;
  std::thread opener([&] {
    MemorySource icoSource(ico);
    OpenPictureWithQt(icoSource);
    opened = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(opened);
  held.reset();
  opener.join();
  EXPECT_TRUE(opened);
}

TEST(PictureDecoder, FormatComesFromTheFirstBytes) {
  // No name reaches the decoder: a PNG saved as x.jpg arrives as these bytes.
  const std::pair<const char*, PictureFormat> prefixes[] = {
      {"gif_", PictureFormat::Gif}, {"png_", PictureFormat::Png},   {"jpeg_", PictureFormat::Jpeg},
      {"bmp_", PictureFormat::Bmp}, {"tiff_", PictureFormat::Tiff}, {"ico_", PictureFormat::Ico}};
  for (const FixtureCase& c : FixtureCases()) {
    SCOPED_TRACE(c.file);
    const auto expected = std::find_if(std::begin(prefixes), std::end(prefixes), [&](const auto& p) {
      return std::string_view(c.file).starts_with(p.first);
    });
    ASSERT_NE(expected, std::end(prefixes));
    EXPECT_EQ(SniffPictureFormat(ReadPictureFixture(c.file)), expected->second);
  }
}

TEST(PictureDecoder, DataNoDecoderKnowsIsInvalid) {
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>";
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {},
      {0xFF, 0xD8},                                // JPEG start marker alone
      {'G', 'I', 'F', '8', '9'},                   // signature cut short
      {0x00, 0x00, 0x01, 0x00, 0x00, 0x00},        // icon directory with no entry
      std::vector<std::uint8_t>(svg.begin(), svg.end()),
      {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00},  // loose TGA/WBMP-like bytes
  };
  for (const auto& bytes : inputs) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(ErrorOf([&] { Decode(bytes); }), "画像が不正です");
  }
}

TEST(PictureDecoder, RandomBytesAreInvalidWhateverTheirSignature) {
  const std::vector<std::vector<std::uint8_t>> signatures = {
      {}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, {0xFF, 0xD8, 0xFF}, {'G', 'I', 'F', '8', '9', 'a'},
      {'B', 'M'}, {'I', 'I', 42, 0}, {'M', 'M', 0, 42}, {0, 0, 1, 0, 1, 0}};
  std::srand(7);
  QuietQtMessages quiet;
  for (const auto& signature : signatures) {
    for (int round = 0; round < 50; ++round) {
      std::vector<std::uint8_t> bytes = signature;
      const int length = 1 + std::rand() % 400;
      for (int i = 0; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(std::rand()));
      SCOPED_TRACE(testing::Message() << "signature " << signature.size() << " round " << round);
      EXPECT_EQ(ErrorOf([&] { Decode(bytes); }), "画像が不正です");
    }
  }
}

// A cut-off file must end in the AppError or, where only trailing parts the
// first frame does not need were lost, in the very same picture: never a
// crash, a hang, another exception or silently padded pixels.
void ExpectSameOrInvalid(std::span<const std::uint8_t> bytes, const BgraRaster& whole) {
  try {
    const BgraRaster raster = Decode(bytes);
    ASSERT_EQ(raster.width, whole.width);
    ASSERT_EQ(raster.height, whole.height);
    const std::size_t used = std::size_t{4} * whole.width * whole.height;
    EXPECT_TRUE(std::equal(raster.pixels.begin(), raster.pixels.begin() + used, whole.pixels.begin()));
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "画像が不正です");
  }
}

TEST(PictureDecoder, TruncatedFilesFailOrLoseNothing) {
  QuietQtMessages quiet;
  for (const FixtureCase& c : FixtureCases()) {
    const std::vector<std::uint8_t> bytes = ReadPictureFixture(c.file);
    const BgraRaster whole = Decode(bytes);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      SCOPED_TRACE(testing::Message() << c.file << " cut at " << length);
      ExpectSameOrInvalid(std::span(bytes).first(length), whole);
    }
  }
}

TEST(PictureDecoder, FilesCutInsideTheFirstFrameFail) {
  // Readers that pad what is missing would pass these off as whole pictures.
  struct Cut {
    const char* file;
    std::size_t firstFrameEnd;  // 0: the frame's data runs to the end of the file
  };
  const Cut cuts[] = {
      {"jpeg_baseline_red_over_blue_64x48.jpg", 0}, {"jpeg_progressive_red_over_blue_61x47.jpg", 0},
      {"jpeg_cmyk_adobe_red_then_grey.jpg", 0},     {"bmp_24bit_red_over_blue.bmp", 0},
      {"bmp_top_down_red_over_blue.bmp", 0},        {"gif_two_frames_red_then_blue.gif", 65},
  };
  QuietQtMessages quiet;
  for (const Cut& cut : cuts) {
    const std::vector<std::uint8_t> bytes = ReadPictureFixture(cut.file);
    const std::size_t end = cut.firstFrameEnd ? cut.firstFrameEnd : bytes.size();
    for (std::size_t length : {end / 4, end / 2, end - 2, end - 1}) {
      SCOPED_TRACE(testing::Message() << cut.file << " cut at " << length);
      EXPECT_EQ(ErrorOf([&] { Decode(std::span(bytes).first(length)); }), "画像が不正です");
    }
  }
}

TEST(PictureDecoder, DamagedBytesEndInTheAppErrorIfAnyError) {
  QuietQtMessages quiet;
  for (const FixtureCase& c : FixtureCases()) {
    std::vector<std::uint8_t> bytes = ReadPictureFixture(c.file);
    const BgraRaster whole = Decode(bytes);
    for (std::size_t at = 0; at < std::min<std::size_t>(bytes.size(), 256); ++at) {
      bytes[at] ^= 0xFF;
      SCOPED_TRACE(testing::Message() << c.file << " damaged at " << at);
      try {
        Decode(bytes);  // damaged pixel data may decode to other colours
      } catch (const AppError& e) {
        EXPECT_TRUE(std::string(e.what()) == "画像が不正です" ||
                    std::string(e.what()) == "システムリソースが足りません");
      }
      bytes[at] ^= 0xFF;
    }
  }
}

TEST(PictureDecoder, DamagedHeadersFail) {
  struct Damage {
    const char* file;
    std::size_t offset;
    std::uint8_t value;
  };
  const Damage damages[] = {
      {"png_grey.png", 17, 0x10},                           // IHDR width changed, CRC no longer matches
      {"jpeg_baseline_red_over_blue_64x48.jpg", 162, 12},   // 12-bit samples
      {"bmp_24bit_red_over_blue.bmp", 18, 0x7F},            // width grown past the pixel data
      {"gif_two_frames_red_then_blue.gif", 3, 'X'},         // version neither 87a nor 89a
      {"tiff_grey.tif", 4, 0xF0},                           // first directory offset past the end
  };
  QuietQtMessages quiet;
  for (const Damage& d : damages) {
    std::vector<std::uint8_t> bytes = ReadPictureFixture(d.file);
    bytes.at(d.offset) = d.value;
    SCOPED_TRACE(d.file);
    EXPECT_EQ(ErrorOf([&] { Decode(bytes); }), "画像が不正です");
  }
}

TEST(PictureDecoder, HugeHeaderIsRefusedBeforeAllocating) {
  const std::vector<std::uint8_t> bytes = ReadPictureFixture("png_header_claims_100000x100000.png");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ErrorOf([&] { Decode(bytes); }), "システムリソースが足りません");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(PictureDecoder, FramesBeyondQtsDefaultAllocationLimitDecode) {
  // 8200 x 8200 at 4 bytes is 269 MB, past Qt's 256 MB default: a 50
  // megapixel photo at 16 bits a channel meets the same limit.
  const BgraRaster raster = Decode(ReadPictureFixture("gif_screen_8200x8200_one_red_pixel.gif"));
  ASSERT_EQ(raster.width, 8200);
  ASSERT_EQ(raster.height, 8200);
  EXPECT_EQ(raster.pixels[2], 255);
}

TEST(PictureDecoder, RasterBufferIsReusedAcrossPictures) {
  BgraRaster raster;
  const std::vector<std::uint8_t> large = ReadPictureFixture("jpeg_baseline_red_over_blue_64x48.jpg");
  const std::vector<std::uint8_t> small = ReadPictureFixture("png_grey.png");
  MemorySource largeSource(large);
  OpenPictureWithQt(largeSource)->decode({64, 48}, raster);
  const std::uint8_t* buffer = raster.pixels.data();
  MemorySource smallSource(small);
  OpenPictureWithQt(smallSource)->decode({8, 6}, raster);
  EXPECT_EQ(raster.pixels.data(), buffer);
  EXPECT_EQ(raster.width, 8);
  EXPECT_NEAR(raster.pixels[0], 128, 1);
}

}  // namespace
}  // namespace qf
