#include "codecs/windows/wic_picture_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/app_error.h"
#include "base/path_text.h"
#include "conversion/picture_converter.h"
#include "tests/support/decoded_jpeg.h"
#include "tests/support/picture_fixture_cases.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

BgraRaster Decode(std::span<const std::uint8_t> bytes) {
  MemorySource source(bytes);
  auto decoder = OpenPictureWithWic(source);
  BgraRaster raster;
  decoder->decode(decoder->size(), raster);
  return raster;
}

std::string ErrorOf(std::span<const std::uint8_t> bytes) {
  try {
    Decode(bytes);
  } catch (const AppError& error) {
    return error.what();
  }
  return "";
}

TEST(WicPictureDecoder, FixturesDecodeToStoredSizeAndColours) {
  test::ExpectFixturesDecodeWith(&OpenPictureWithWic);
}

TEST(WicPictureDecoder, DataNoDecoderKnowsIsInvalid) {
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>";
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {},
      {'G', 'I', 'F', '8', '9'},
      {0x00, 0x00, 0x01, 0x00, 0x00, 0x00},  // icon directory with no entry
      {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9},
      {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0},
      std::vector<std::uint8_t>(svg.begin(), svg.end()),
  };
  for (const auto& bytes : inputs) EXPECT_EQ(ErrorOf(bytes), "画像が不正です") << bytes.size();
}

TEST(WicPictureDecoder, FilesCutInsideTheFirstFrameFail) {
  // The system's readers pad what is missing; these must not pass.
  const std::pair<const char*, std::size_t> cuts[] = {
      {"bmp_24bit_red_over_blue.bmp", 10}, {"bmp_top_down_red_over_blue.bmp", 4},
      {"gif_two_frames_red_then_blue.gif", 60}};
  for (const auto& [file, cutBytes] : cuts) {
    std::vector<std::uint8_t> bytes = ReadPictureFixture(file);
    bytes.resize(bytes.size() - cutBytes);
    EXPECT_EQ(ErrorOf(bytes), "画像が不正です") << file;
  }
}

TEST(WicPictureDecoder, HugeHeaderIsRefusedBeforeAllocating) {
  const std::string error = ErrorOf(ReadPictureFixture("png_header_claims_100000x100000.png"));
  // Wine's PNG reader refuses the frame itself, as bad data.
  if (test::RunningUnderWine() && error == "画像が不正です") return;
  EXPECT_EQ(error, "システムリソースが足りません");
}

TEST(WicPictureDecoder, ConvertsAPictureInAJapaneseFolder) {
  test::TempDir dir;
  const fs::path folder = dir / PathFromUtf8("\xE5\x86\x99\xE7\x9C\x9F");  // 写真
  fs::create_directory(folder);
  const std::string source = Utf8Of(folder / PathFromUtf8("\xE6\xB5\xB7 1.gif"));  // 海 1.gif
  const std::vector<std::uint8_t> gif = ReadPictureFixture("gif_two_frames_red_then_blue.gif");
  test::WriteBytes(PathFromUtf8(source), std::string(gif.begin(), gif.end()));

  PictureConverter converter(&OpenPictureWithWic);
  converter.convert(source, 60, 80, kWhite);
  const fs::path output = folder / PathFromUtf8("\xE6\xB5\xB7 1_60-80.jpg");
  ASSERT_TRUE(fs::is_regular_file(output));
  const auto decoded = test::DecodeJpegFile(output);
  EXPECT_EQ(decoded.width, 80);
  EXPECT_EQ(decoded.height, 60);
}

}  // namespace
}  // namespace qf
