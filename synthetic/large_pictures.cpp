#include "synthetic/large_pictures.h"

#include <tiffio.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qf::synthetic {
namespace {

// Row `y` as R, G, B samples.
void MakeRow(std::vector<std::uint8_t>& rgb, int width, int height, int y) {
  rgb.resize(std::size_t{3} * width);
  for (int x = 0; x < width; ++x) {
    std::uint32_t noise = static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u;
    noise ^= noise >> 13;
    const int jitter = static_cast<int>(noise & 7);
    std::uint8_t* pixel = &rgb[std::size_t{3} * x];
    pixel[0] = static_cast<std::uint8_t>(static_cast<long long>(x) * 240 / width + jitter);
    pixel[1] = static_cast<std::uint8_t>(static_cast<long long>(y) * 240 / height + jitter);
    pixel[2] = static_cast<std::uint8_t>(((x / 64 + y / 64) & 1) * 120 + jitter);
  }
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i)));
}

class Output {
 public:
  explicit Output(const std::filesystem::path& file) : file_(file), out_(file, std::ios::binary) {}
  void write(const std::uint8_t* bytes, std::size_t count) {
    out_.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
  }
  void write(const std::vector<std::uint8_t>& bytes) { write(bytes.data(), bytes.size()); }
  void close() {
    if (!out_.flush()) throw std::runtime_error("cannot write " + file_.string());
  }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
};

void WritePngChunk(Output& out, const char* type, const std::uint8_t* data, std::size_t length) {
  std::vector<std::uint8_t> head;
  Put32(head, static_cast<std::uint32_t>(length), true);
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0, head.data() + 4, 4);
  if (length > 0) crc = crc32(crc, data, static_cast<uInt>(length));  // no data would restart the sum
  out.write(head);
  out.write(data, length);
  std::vector<std::uint8_t> tail;
  Put32(tail, static_cast<std::uint32_t>(crc), true);
  out.write(tail);
}

}  // namespace

void WriteLargePng(const std::filesystem::path& file, int width, int height) {
  Output out(file);
  out.write({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width), true);
  Put32(header, static_cast<std::uint32_t>(height), true);
  header.insert(header.end(), {8, 2, 0, 0, 0});
  WritePngChunk(out, "IHDR", header.data(), header.size());
  z_stream zlib{};
  if (deflateInit(&zlib, 1) != Z_OK) throw std::runtime_error("zlib cannot start");
  std::vector<std::uint8_t> rgb, scanline, compressed(std::size_t{1} << 20);
  auto pump = [&](int flush) {
    do {
      zlib.next_out = compressed.data();
      zlib.avail_out = static_cast<uInt>(compressed.size());
      deflate(&zlib, flush);
      const std::size_t made = compressed.size() - zlib.avail_out;
      if (made > 0) WritePngChunk(out, "IDAT", compressed.data(), made);
    } while (zlib.avail_out == 0);
  };
  for (int y = 0; y < height; ++y) {
    MakeRow(rgb, width, height, y);
    scanline.assign(1, 0);  // filter: none
    scanline.insert(scanline.end(), rgb.begin(), rgb.end());
    zlib.next_in = scanline.data();
    zlib.avail_in = static_cast<uInt>(scanline.size());
    pump(Z_NO_FLUSH);
  }
  pump(Z_FINISH);
  deflateEnd(&zlib);
  WritePngChunk(out, "IEND", nullptr, 0);
  out.close();
}

void WriteLargeTiff(const std::filesystem::path& file, int width, int height) {
  TIFF* tiff = TIFFOpen(file.c_str(), "w");
  if (!tiff) throw std::runtime_error("cannot write " + file.string());
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    MakeRow(rgb, width, height, y);
    if (TIFFWriteScanline(tiff, rgb.data(), static_cast<std::uint32_t>(y), 0) < 0) {
      TIFFClose(tiff);
      throw std::runtime_error("cannot write " + file.string());
    }
  }
  TIFFClose(tiff);
}

void WriteLargeBmp(const std::filesystem::path& file, int width, int height) {
  const std::size_t rowBytes = (std::size_t{3} * width + 3) / 4 * 4;
  std::vector<std::uint8_t> headers = {'B', 'M'};
  Put32(headers, static_cast<std::uint32_t>(54 + rowBytes * height), false);
  Put32(headers, 0, false);
  Put32(headers, 54, false);
  for (std::uint32_t field : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
    Put32(headers, field, false);
  }
  headers.insert(headers.end(), {1, 0, 24, 0});  // planes, bits a pixel
  headers.resize(54, 0);
  Output out(file);
  out.write(headers);
  std::vector<std::uint8_t> rgb, stored(rowBytes, 0);
  for (int y = height - 1; y >= 0; --y) {
    MakeRow(rgb, width, height, y);
    for (int x = 0; x < width; ++x) {
      stored[3 * std::size_t(x)] = rgb[3 * std::size_t(x) + 2];
      stored[3 * std::size_t(x) + 1] = rgb[3 * std::size_t(x) + 1];
      stored[3 * std::size_t(x) + 2] = rgb[3 * std::size_t(x)];
    }
    out.write(stored);
  }
  out.close();
}

void WriteLargeGif(const std::filesystem::path& file, int width, int height) {
  constexpr int kClear = 256;
  constexpr int kCodeBits = 9;
  // Literal codes only: the reader adds a string to its table for each,
  // and a clear code before the 255th keeps the codes at 9 bits.
  constexpr int kLiteralsPerClear = 254;
  std::vector<std::uint8_t> head = {'G', 'I', 'F', '8', '9', 'a'};
  auto put16 = [&](int value) { head.insert(head.end(), {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)}); };
  put16(width);
  put16(height);
  head.insert(head.end(), {0xF7, 0, 0});  // a global table of 256 entries
  for (int grey = 0; grey < 256; ++grey) head.insert(head.end(), 3, static_cast<std::uint8_t>(grey));
  head.push_back(0x2C);
  for (int field : {0, 0, width, height}) put16(field);
  head.insert(head.end(), {0, 8});  // no local table, not interlaced; code size 8
  Output out(file);
  out.write(head);
  std::vector<std::uint8_t> block(1, 0);
  std::uint32_t bits = 0;
  int bitCount = 0;
  auto flush = [&] {
    block[0] = static_cast<std::uint8_t>(block.size() - 1);
    out.write(block);
    block.resize(1);
  };
  auto put = [&](int code) {
    bits |= static_cast<std::uint32_t>(code) << bitCount;
    for (bitCount += kCodeBits; bitCount >= 8; bitCount -= 8, bits >>= 8) {
      block.push_back(static_cast<std::uint8_t>(bits));
      if (block.size() == 256) flush();
    }
  };
  std::vector<std::uint8_t> rgb;
  int literals = kLiteralsPerClear;
  for (int y = 0; y < height; ++y) {
    MakeRow(rgb, width, height, y);
    for (int x = 0; x < width; ++x, ++literals) {
      if (literals == kLiteralsPerClear) {
        put(kClear);
        literals = 0;
      }
      const std::uint8_t* pixel = &rgb[std::size_t{3} * x];
      put((pixel[0] + 2 * pixel[1] + pixel[2]) / 4);
    }
  }
  put(kClear + 1);
  if (bitCount > 0) block.push_back(static_cast<std::uint8_t>(bits));
  if (block.size() > 1) flush();
  out.write(std::vector<std::uint8_t>{0, 0x3B});  // the data's terminator, the trailer
  out.close();
}

}  // namespace qf::synthetic
