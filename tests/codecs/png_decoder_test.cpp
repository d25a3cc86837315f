#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "codecs/picture_decoder.h"
#include "codecs/portable_decoders.h"
#include "tests/support/png_writer.h"

namespace qf {
namespace {

using test::EncodePng;
using test::PngChunk;
using test::PngImage;

constexpr int kWidth = 11;  // odd sizes leave part-filled bytes and passes
constexpr int kHeight = 7;

struct Bgra {
  std::uint8_t b, g, r, a;
  bool operator==(const Bgra&) const = default;
};

std::string ErrorOf(const std::vector<std::uint8_t>& bytes, BgraRaster& raster) {
  try {
    MemorySource source(bytes);
    OpenWithPortableDecoders(source)->decode({1, 1}, raster);
  } catch (const AppError& e) {
    return e.what();
  }
  return "";
}

std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
  BgraRaster raster;
  return ErrorOf(bytes, raster);
}

int MaxSample(int bitDepth) { return (1 << bitDepth) - 1; }

// A sample as 8 bits the way Pillow and libpng's strip_16 give it: the high
// byte of 16-bit samples, lower depths scaled up exactly.
std::uint8_t To8Bits(std::uint16_t sample, int bitDepth) {
  if (bitDepth == 16) return static_cast<std::uint8_t>(sample >> 8);
  return static_cast<std::uint8_t>(sample * 255 / MaxSample(bitDepth));
}

// Samples that vary over the image; pixel 1 differs from pixel 0 only in
// the lowest bit of its last channel, so a tRNS colour equal to pixel 0
// must match exactly, at full depth, to hide pixel 0 and not pixel 1.
PngImage MakeImage(int colourType, int bitDepth, bool withTransparency, bool interlaced) {
  PngImage image{kWidth, kHeight, colourType, bitDepth, interlaced, {}, {}, {}};
  const int channels = test::ChannelsOf(colourType);
  const int top = MaxSample(bitDepth);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    for (int c = 0; c < channels; ++c) {
      image.samples.push_back(static_cast<std::uint16_t>((i * 40503u + c * 9973u + 12345u) % (top + 1u)));
    }
  }
  image.samples[2 * channels - 1] = image.samples[channels - 1] ^ 1;
  for (int c = 0; c < channels - 1; ++c) image.samples[channels + c] = image.samples[c];
  if (colourType == 3) {
    for (int entry = 0; entry <= top; ++entry) {
      image.palette.insert(image.palette.end(), {static_cast<std::uint8_t>(entry * 7), static_cast<std::uint8_t>(255 - entry),
                                                 static_cast<std::uint8_t>(entry * 3 + 1)});
    }
  }
  if (!withTransparency) return image;
  if (colourType == 3) {
    // Alpha for the first half of the entries only: the rest stay opaque.
    for (int entry = 0; entry <= top / 2; ++entry) image.transparency.push_back(static_cast<std::uint8_t>(entry * 37));
  } else {
    for (int c = 0; c < channels; ++c) {
      image.transparency.push_back(static_cast<std::uint8_t>(image.samples[c] >> 8));
      image.transparency.push_back(static_cast<std::uint8_t>(image.samples[c]));
    }
  }
  return image;
}

Bgra ExpectedPixel(const PngImage& image, int index) {
  const int channels = test::ChannelsOf(image.colourType);
  const std::uint16_t* s = &image.samples[static_cast<std::size_t>(index) * channels];
  auto eight = [&](int c) { return To8Bits(s[c], image.bitDepth); };
  // Grey and RGB only: their tRNS holds one 16-bit value a channel.
  auto keyedAlpha = [&]() -> std::uint8_t {
    if (image.transparency.empty()) return 255;
    for (int c = 0; c < channels; ++c) {
      if (s[c] != (image.transparency[2 * c] << 8 | image.transparency[2 * c + 1])) return 255;
    }
    return 0;
  };
  switch (image.colourType) {
    case 0: return {eight(0), eight(0), eight(0), keyedAlpha()};
    case 2: return {eight(2), eight(1), eight(0), keyedAlpha()};
    case 3: {
      const std::uint8_t* rgb = &image.palette[s[0] * 3u];
      const std::uint8_t alpha = s[0] < image.transparency.size() ? image.transparency[s[0]] : 255;
      return {rgb[2], rgb[1], rgb[0], alpha};
    }
    case 4: return {eight(0), eight(0), eight(0), eight(1)};
    default: return {eight(2), eight(1), eight(0), eight(3)};
  }
}

TEST(PngDecoder, EveryColourTypeAndDepthToStraightBgra) {
  struct Kind {
    int colourType;
    std::vector<int> bitDepths;
    bool mayHaveTransparency;
  };
  const Kind kinds[] = {
      {0, {1, 2, 4, 8, 16}, true}, {2, {8, 16}, true}, {3, {1, 2, 4, 8}, true},
      {4, {8, 16}, false},         {6, {8, 16}, false},
  };
  for (const Kind& kind : kinds) {
    for (int bitDepth : kind.bitDepths) {
      for (bool withTransparency : {false, true}) {
        if (withTransparency && !kind.mayHaveTransparency) continue;
        for (bool interlaced : {false, true}) {
          const PngImage image = MakeImage(kind.colourType, bitDepth, withTransparency, interlaced);
          SCOPED_TRACE(testing::Message() << "colour type " << kind.colourType << ", " << bitDepth << " bits"
                                          << (withTransparency ? ", tRNS" : "") << (interlaced ? ", interlaced" : ""));
          const std::vector<std::uint8_t> bytes = EncodePng(image);
          MemorySource source(bytes);
          auto decoder = OpenWithPortableDecoders(source);
          EXPECT_EQ(decoder->size().width, kWidth);
          EXPECT_EQ(decoder->size().height, kHeight);
          BgraRaster raster;
          decoder->decode({kWidth, kHeight}, raster);
          ASSERT_EQ(raster.width, kWidth);
          ASSERT_EQ(raster.height, kHeight);
          bool opaque = true;
          for (int i = 0; i < kWidth * kHeight; ++i) {
            const Bgra expected = ExpectedPixel(image, i);
            const std::uint8_t* p = &raster.pixels[4 * static_cast<std::size_t>(i)];
            const Bgra got{p[0], p[1], p[2], p[3]};
            EXPECT_EQ(got, expected) << "pixel " << i % kWidth << "," << i / kWidth;
            opaque = opaque && expected.a == 255;
          }
          EXPECT_EQ(raster.opaque, opaque);
        }
      }
    }
  }
}

// The 8 x 1 grey picture's parts, for building damaged files.
struct Parts {
  std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header = PngChunk("IHDR", {0, 0, 0, 8, 0, 0, 0, 1, 8, 0, 0, 0, 0});
  std::vector<std::uint8_t> imageData = test::PngImageData(PngImage{8, 1, 0, 8, false, {0, 1, 2, 3, 4, 5, 6, 7}, {}, {}});
  std::vector<std::uint8_t> end = PngChunk("IEND", {});
};

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> bytes;
  for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

std::vector<std::uint8_t> WithLastByteFlipped(std::vector<std::uint8_t> bytes) {
  bytes.back() ^= 1;
  return bytes;
}

TEST(PngDecoder, DamageInTheImageIsABadPictureDamageInMetadataIsIgnored) {
  const Parts p;
  const std::vector<std::uint8_t> idat = PngChunk("IDAT", p.imageData);
  const std::vector<std::uint8_t> text = PngChunk("tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});
  std::vector<std::uint8_t> exifCut = PngChunk("eXIf", {'M', 'M', 0, 42});
  exifCut.resize(exifCut.size() - 5);
  // The zlib stream's own checksum closes it.
  const std::vector<std::uint8_t> badAdler = PngChunk("IDAT", WithLastByteFlipped(p.imageData));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const Case cases[] = {
      {"whole", Join({p.signature, p.header, idat, p.end}), ""},
      {"text CRC wrong", Join({p.signature, p.header, WithLastByteFlipped(text), idat, p.end}), ""},
      {"text CRC wrong after the image", Join({p.signature, p.header, idat, WithLastByteFlipped(text), p.end}), ""},
      {"IEND missing", Join({p.signature, p.header, idat}), ""},
      {"eXIf empty", Join({p.signature, p.header, PngChunk("eXIf", {}), idat, p.end}), ""},
      {"eXIf empty after the image", Join({p.signature, p.header, idat, PngChunk("eXIf", {}), p.end}), ""},
      {"eXIf twice, no TIFF header",
       Join({p.signature, p.header, PngChunk("eXIf", {1, 2, 3, 4}), PngChunk("eXIf", {1, 2, 3, 4}), idat, p.end}), ""},
      {"file cut off in an eXIf after the image", Join({p.signature, p.header, idat, exifCut}), ""},
      {"IDAT CRC wrong", Join({p.signature, p.header, WithLastByteFlipped(idat), p.end}), "画像が不正です"},
      {"IHDR CRC wrong", Join({p.signature, WithLastByteFlipped(p.header), idat, p.end}), "画像が不正です"},
      {"zlib checksum wrong", Join({p.signature, p.header, badAdler, p.end}), "画像が不正です"},
      {"IDAT missing", Join({p.signature, p.header, p.end}), "画像が不正です"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BgraRaster raster;
    EXPECT_EQ(ErrorOf(c.bytes, raster), c.error);
    if (*c.error == 0) {
      EXPECT_EQ(raster.pixels[4 * 7], 7);
    }
  }
}

TEST(PngDecoder, DataAfterTheLastRowIsNotInflated) {
  // A second zlib stream in a second IDAT: a decoder that inflated on past
  // the last row would find it bad.
  const Parts p;
  const std::vector<std::uint8_t> garbage(1000, 0x5A);
  const auto bytes = Join({p.signature, p.header, PngChunk("IDAT", p.imageData), PngChunk("IDAT", garbage), p.end});
  EXPECT_EQ(ErrorOf(bytes), "");
}

TEST(PngDecoder, RowsCutShortAreABadPicture) {
  const Parts p;
  std::vector<std::uint8_t> cut = p.imageData;
  cut.resize(cut.size() / 2);
  EXPECT_EQ(ErrorOf(Join({p.signature, p.header, PngChunk("IDAT", cut), p.end})), "画像が不正です");
}

}  // namespace
}  // namespace qf
