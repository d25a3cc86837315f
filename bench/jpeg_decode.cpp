#include "bench/jpeg_decode.h"

#include <stdexcept>
#include <string>

#include "bench/dct_scale.h"
#include "bench/jpeg_error_jump.h"

namespace qf::bench {

DecodedSize DecodeRgbJpeg(std::span<const std::uint8_t> bytes, unsigned eighths,
                          std::vector<std::uint8_t>& pixels) {
  jpeg_decompress_struct cinfo{};
  LibjpegErrors error{};
  cinfo.err = UseLibjpegErrors(error);
  if (setjmp(error.escape)) {
    const std::string message = LibjpegMessage(reinterpret_cast<j_common_ptr>(&cinfo));
    jpeg_destroy_decompress(&cinfo);
    throw std::runtime_error(message);
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  if (eighths == 0) {
    ChooseDctScale(cinfo);
  } else {
    cinfo.scale_num = eighths;
    cinfo.scale_denom = 8;
  }
  jpeg_start_decompress(&cinfo);
  const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
  pixels.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  const DecodedSize decoded{static_cast<int>(cinfo.output_width),
                            static_cast<int>(cinfo.output_height)};
  jpeg_destroy_decompress(&cinfo);
  return decoded;
}

}  // namespace qf::bench
