#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "conversion/area_stretch.h"
#include "conversion/jpeg_writer.h"
#include "codecs/portable_decoders.h"
#include "conversion/picture_converter.h"
#include "tests/conversion/vector_paths.h"
#include "tests/support/decoded_jpeg.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

// Smooth gradients, mid-frequency waves and a little grain: enough detail
// that a careless reduction would show.
FitBox PhotoLikeBox(int width, int height) {
  FitBox box;
  FillBox(box, width, height, 0);
  std::mt19937 random(5);
  std::uniform_int_distribution<int> grain(-6, 6);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double wave = 40 * std::sin(x * 0.031) * std::cos(y * 0.023) + 25 * std::sin((x + 2 * y) * 0.11);
      const double base[3] = {60 + 120.0 * x / width, 90 + 100.0 * y / height, 200 - 120.0 * (x + y) / (width + height)};
      std::uint8_t* pixel = box.row(y) + std::size_t(x) * 4;
      for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<std::uint8_t>(std::clamp(base[c] + wave * (c == 1 ? -1 : 1) + grain(random), 0.0, 255.0));
      }
    }
  }
  return box;
}

double Psnr(const test::DecodedJpeg& a, const test::DecodedJpeg& b) {
  double squares = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    const double d = double(a.rgb[i]) - b.rgb[i];
    squares += d * d;
  }
  const double mse = squares / double(a.rgb.size());
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The conversion may decode a JPEG at a reduced size through DCT scaling;
// the result must look the same as averaging the full-size picture, on
// each vector path.
class ReducedDecode : public test::OnEachVectorPath {};
INSTANTIATE_TEST_SUITE_P(Paths, ReducedDecode, test::kEveryVectorPath, test::VectorPathName);

TEST_P(ReducedDecode, LooksTheSameAsTheFullSizeAverage) {
  test::TempDir folder;
  JpegWriter writer;
  writer.encode(PhotoLikeBox(2400, 1800));
  const std::vector<std::uint8_t> photo = writer.encoded();
  const auto source = folder / "photo.jpg";
  std::ofstream(source, std::ios::binary).write(reinterpret_cast<const char*>(photo.data()), std::streamsize(photo.size()));

  const test::DecodedJpeg full = test::DecodeJpeg(photo);
  BgraRaster raster;
  raster.width = full.width;
  raster.height = full.height;
  raster.pixels.resize(std::size_t(full.width) * full.height * 4);
  for (std::size_t i = 0, n = std::size_t(full.width) * full.height; i < n; ++i) {
    raster.pixels[i * 4] = full.rgb[i * 3 + 2];
    raster.pixels[i * 4 + 1] = full.rgb[i * 3 + 1];
    raster.pixels[i * 4 + 2] = full.rgb[i * 3];
    raster.pixels[i * 4 + 3] = 255;
  }

  struct Box {
    int width, height;
  };
  for (const Box box : {Box{800, 600}, Box{200, 150}, Box{333, 500}}) {
    SCOPED_TRACE(std::to_string(box.width) + "x" + std::to_string(box.height));
    PictureConverter converter(OpenWithPortableDecoders);
    converter.convert(source.string(), box.height, box.width, kWhite);
    const auto output = folder / ("photo_" + std::to_string(box.height) + "-" + std::to_string(box.width) + ".jpg");
    const test::DecodedJpeg reduced = test::DecodeJpegFile(output);

    FitBox reference;
    FillBox(reference, box.width, box.height, kWhite);
    AreaStretch stretch;
    stretch.run(raster, PlacePicture(raster.width, raster.height, box.width, box.height), reference);
    writer.encode(reference);
    const test::DecodedJpeg expected = test::DecodeJpeg(writer.encoded());
    ASSERT_EQ(reduced.rgb.size(), expected.rgb.size());
    EXPECT_GE(Psnr(reduced, expected), 40.0);
  }
}

}  // namespace
}  // namespace qf
