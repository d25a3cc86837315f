#include "tests/support/decoded_jpeg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "codecs/libjpeg_escape.h"

namespace qf::test {
namespace {

bool Decode(const std::vector<std::uint8_t>& bytes, DecodedJpeg& out) {
  jpeg_decompress_struct info;
  LibjpegErrors errors;
  info.err = UseLibjpegErrors(errors);
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.rgb.resize(std::size_t(out.width) * out.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &out.rgb[std::size_t(info.output_scanline) * out.width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

DecodedJpeg DecodeJpeg(const std::vector<std::uint8_t>& bytes) {
  DecodedJpeg out;
  if (!Decode(bytes, out)) {
    ADD_FAILURE() << "not a readable JPEG";
    return {};
  }
  return out;
}

DecodedJpeg DecodeJpegFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  return DecodeJpeg(bytes);
}

}  // namespace qf::test
