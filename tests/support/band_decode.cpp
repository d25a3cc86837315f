#include "tests/support/band_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

#include "base/app_error.h"
#include "codecs/row_bands.h"
#include "conversion/area_stretch.h"
#include "conversion/output_path.h"
#include "conversion/picture_converter.h"
#include "conversion/placement.h"
#include "conversion/premultiply.h"
#include "tests/support/temp_dir.h"

namespace qf::test {
namespace {

std::size_t FrameBytes(const BgraRaster& raster) {
  return std::size_t{4} * static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height);
}

// Keeps each band's rows as they came, then premultiplies and stretches
// it, as the converter does.
class KeepAndStretch final : public RowReceiver {
 public:
  KeepAndStretch(DecodedBothWays& decoded, const Placement& placement)
      : decoded_(decoded), placement_(placement) {}
  void frameSize(PixelSize size) override { stretch_.start(size, placement_, decoded_.bandedBox); }
  void rows(BgraRaster& band, int firstRow) noexcept override {
    if (firstRow != next_) decoded_.bandHeights.push_back(-1);  // out of order: fails below
    decoded_.banded.insert(decoded_.banded.end(), band.pixels.begin(),
                           band.pixels.begin() + static_cast<std::ptrdiff_t>(FrameBytes(band)));
    decoded_.bandHeights.push_back(band.height);
    next_ = firstRow + band.height;
    PremultiplyAlpha(band);
    stretch_.add(band, firstRow);
  }

 private:
  DecodedBothWays& decoded_;
  const Placement& placement_;
  AreaStretch stretch_;
  int next_ = 0;
};

}  // namespace

DecodedBothWays DecodeBothWays(PictureOpener open, std::span<const std::uint8_t> bytes,
                               int boxWidth, int boxHeight) {
  DecodedBothWays decoded;
  MemorySource source(bytes);
  const PixelSize stored = open(source)->size();
  const Placement placement = PlacePicture(stored.width, stored.height, boxWidth, boxHeight);
  open(source)->decode(stored, decoded.whole);
  BgraRaster premultiplied = decoded.whole;
  PremultiplyAlpha(premultiplied);
  FillBox(decoded.wholeBox, boxWidth, boxHeight, 0x336699);
  AreaStretch().run(premultiplied, placement, decoded.wholeBox);

  FillBox(decoded.bandedBox, boxWidth, boxHeight, 0x336699);
  KeepAndStretch receiver(decoded, placement);
  BgraRaster band;
  open(source)->decodeInBands(stored, band, receiver);
  return decoded;
}

void ExpectSameBothWays(const DecodedBothWays& decoded, bool streams) {
  const auto& whole = decoded.whole.pixels;
  ASSERT_EQ(decoded.banded.size(), FrameBytes(decoded.whole));
  EXPECT_TRUE(std::equal(decoded.banded.begin(), decoded.banded.end(), whole.begin())) << "the frames differ";
  EXPECT_TRUE(decoded.wholeBox.pixels == decoded.bandedBox.pixels) << "the boxes differ";
  EXPECT_EQ(std::count(decoded.bandHeights.begin(), decoded.bandHeights.end(), -1), 0) << "bands out of order";
  if (streams && decoded.whole.height > kRowsPerBand) {
    EXPECT_GT(decoded.bandHeights.size(), std::size_t{1}) << "one band of the whole frame";
  }
}

void ExpectBadPictureWithNothingWritten(PictureOpener open, std::span<const std::uint8_t> bytes,
                                        const char* fileName) {
  TempDir folder;
  const std::filesystem::path source = folder / fileName;
  WriteBytes(source, std::string(bytes.begin(), bytes.end()));
  PictureConverter converter(open);
  try {
    converter.convert(source.string(), 4, 4, kWhite);
    ADD_FAILURE() << "converted";
  } catch (const AppError& error) {
    EXPECT_STREQ(error.what(), "画像が不正です");
  }
  EXPECT_FALSE(std::filesystem::exists(OutputPathFor(source.string(), 4, 4)));
}

}  // namespace qf::test
