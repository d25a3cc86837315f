#include "conversion/jpeg_writer.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/decoded_jpeg.h"
#include "base/app_error.h"

namespace qf {
namespace {

// A 34 x 20 box in four colour quadrants, so that sampling and colour order
// both show in the decoded result.
FitBox QuadrantBox() {
  FitBox box;
  FillBox(box, 34, 20, 0xFFFFFF);
  const std::uint32_t colours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};  // 0x00BBGGRR
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      const std::uint32_t colour = colours[(y >= 10) * 2 + (x >= 17)];
      std::uint8_t* pixel = box.row(y) + x * 4;
      pixel[0] = std::uint8_t(colour >> 16);
      pixel[1] = std::uint8_t(colour >> 8);
      pixel[2] = std::uint8_t(colour);
    }
  }
  return box;
}

struct Segment {
  std::uint8_t marker;
  std::vector<std::uint8_t> body;  // without the length field
};

// Splits a JPEG into its marker segments; the entropy-coded data after SOS
// is skipped up to EOI.
std::vector<Segment> Segments(const std::vector<std::uint8_t>& bytes) {
  std::vector<Segment> segments;
  std::size_t at = 2;
  segments.push_back({bytes.at(1), {}});
  while (at + 1 < bytes.size()) {
    EXPECT_EQ(bytes[at], 0xFF) << "at " << at;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xD9) {
      segments.push_back({marker, {}});
      EXPECT_EQ(at + 2, bytes.size()) << "bytes after EOI";
      break;
    }
    const std::size_t length = bytes.at(at + 2) << 8 | bytes.at(at + 3);
    segments.push_back({marker, {bytes.begin() + at + 4, bytes.begin() + at + 2 + length}});
    at += 2 + length;
    if (marker == 0xDA) {
      while (at + 1 < bytes.size() && !(bytes[at] == 0xFF && bytes[at + 1] != 0 &&
                                        !(bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7))) {
        ++at;
      }
    }
  }
  return segments;
}

TEST(JpegWriter, WritesBaselineJfifWithQualityOneTablesAndNothingElse) {
  JpegWriter writer;
  writer.encode(QuadrantBox());
  const std::vector<Segment> segments = Segments(writer.encoded());
  ASSERT_GE(segments.size(), 3u);
  EXPECT_EQ(segments.front().marker, 0xD8);  // SOI
  EXPECT_EQ(segments.back().marker, 0xD9);   // EOI

  std::map<std::uint8_t, int> counts;
  for (const Segment& s : segments) ++counts[s.marker];
  EXPECT_EQ(counts[0xE0], 1);  // APP0 only
  EXPECT_EQ(counts[0xC0], 1);  // SOF0: baseline
  EXPECT_EQ(counts[0xDA], 1);  // one scan
  EXPECT_EQ(counts.count(0xDD), 0u);  // no restart interval
  for (const auto& [marker, count] : counts) {
    const bool expected = marker == 0xD8 || marker == 0xD9 || marker == 0xE0 || marker == 0xDB ||
                          marker == 0xC4 || marker == 0xC0 || marker == 0xDA;
    EXPECT_TRUE(expected) << "unexpected marker " << std::hex << int(marker);
  }
  ASSERT_EQ(segments[1].marker, 0xE0);  // JFIF straight after SOI

  int quantTables = 0;
  int huffmanTables = 0;
  for (const Segment& s : segments) {
    const std::vector<std::uint8_t>& b = s.body;
    if (s.marker == 0xE0) {
      const std::vector<std::uint8_t> jfif = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
      EXPECT_EQ(b, jfif);  // version 1.01, no unit, 1:1, no thumbnail
    } else if (s.marker == 0xDB) {
      for (std::size_t at = 0; at < b.size(); at += 65, ++quantTables) {
        EXPECT_EQ(b[at] >> 4, 0) << "8-bit table";
        for (int i = 1; i <= 64; ++i) EXPECT_EQ(b.at(at + i), 1) << "entry " << i;
      }
    } else if (s.marker == 0xC0) {
      const std::vector<std::uint8_t> frame = {8, 0, 20, 0, 34, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
      EXPECT_EQ(b, frame);  // Y 2x2 table 0; Cb, Cr 1x1 table 1
    } else if (s.marker == 0xC4) {
      for (std::size_t at = 0; at < b.size(); ++huffmanTables) {
        const int cls = b[at] >> 4;
        const int id = b[at] & 15;
        const std::vector<std::uint8_t> bits(b.begin() + at + 1, b.begin() + at + 17);
        int values = 0;
        for (std::uint8_t n : bits) values += n;
        // The standard tables of the JPEG standard's annex K.
        static const std::vector<std::uint8_t> kStandardBits[2][2] = {
            {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
             {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
            {{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
             {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}}};
        static const std::vector<std::uint8_t> kStandardFirstValues[2][2] = {
            {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
            {{0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12},
             {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21}}};
        ASSERT_LE(cls, 1);
        ASSERT_LE(id, 1);
        EXPECT_EQ(bits, kStandardBits[cls][id]) << "class " << cls << " id " << id;
        const std::vector<std::uint8_t> first(b.begin() + at + 17, b.begin() + at + 25);
        EXPECT_EQ(first, kStandardFirstValues[cls][id]) << "class " << cls << " id " << id;
        EXPECT_EQ(values, cls == 0 ? 12 : 162);
        at += 17 + values;
      }
    } else if (s.marker == 0xDA) {
      const std::vector<std::uint8_t> scan = {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
      EXPECT_EQ(b, scan);
    }
  }
  EXPECT_EQ(quantTables, 2);
  EXPECT_EQ(huffmanTables, 4);
}

TEST(JpegWriter, DecodesBackToTheBoxColours) {
  JpegWriter writer;
  writer.encode(QuadrantBox());
  const test::DecodedJpeg decoded = test::DecodeJpeg(writer.encoded());
  ASSERT_EQ(decoded.width, 34);
  ASSERT_EQ(decoded.height, 20);
  struct Probe {
    int x, y;
    std::uint8_t r, g, b;
  };
  const Probe probes[] = {{4, 4, 255, 0, 0}, {28, 4, 0, 255, 0}, {4, 15, 0, 0, 255}, {28, 15, 255, 255, 255}};
  for (const Probe& p : probes) {
    const std::uint8_t* pixel = decoded.pixel(p.x, p.y);
    EXPECT_NEAR(pixel[0], p.r, 3) << p.x << "," << p.y;
    EXPECT_NEAR(pixel[1], p.g, 3) << p.x << "," << p.y;
    EXPECT_NEAR(pixel[2], p.b, 3) << p.x << "," << p.y;
  }
}

TEST(JpegWriter, TooWideBoxIsJpegErrorFortyOneAndTheWriterStaysUsable) {
  JpegWriter writer;
  FitBox wide;
  FillBox(wide, 65501, 1, 0);
  try {
    writer.encode(wide);
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "JPEG エラー #41");
  }
  EXPECT_TRUE(writer.encoded().empty());
  writer.encode(QuadrantBox());
  EXPECT_EQ(test::DecodeJpeg(writer.encoded()).width, 34);
}

}  // namespace
}  // namespace qf
