#include "bench/dct_scale.h"

#include <fstream>
#include <iterator>
#include <map>

#include "bench/box.h"
#include "bench/jpeg_error_jump.h"
#include "conversion/decode_size.h"
#include "codecs/jpeg_scale.h"

namespace qf::bench {
namespace {

// The scale and decoded size of one JPEG, or an empty text when libjpeg
// cannot read its header.
std::string ScaleOf(const std::vector<unsigned char>& bytes) {
  jpeg_decompress_struct cinfo{};
  LibjpegErrors error{};
  cinfo.err = UseLibjpegErrors(error);
  if (setjmp(error.escape)) {
    jpeg_destroy_decompress(&cinfo);
    return {};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  ChooseDctScale(cinfo);
  char text[64];
  std::snprintf(text, sizeof text, "%u/8 (%ux%u)", cinfo.scale_num, cinfo.output_width,
                cinfo.output_height);
  jpeg_destroy_decompress(&cinfo);
  return text;
}

}  // namespace

void ChooseDctScale(jpeg_decompress_struct& cinfo) {
  const PixelSize stored{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
  ChooseJpegScale(cinfo, DecodeSizeFor(stored, PlacePicture(stored.width, stored.height,
                                                             kBoxWidth, kBoxHeight)));
}

std::string DescribeDctScales(const std::vector<std::filesystem::path>& jpegs) {
  std::map<std::string, int> counts;
  for (const auto& path : jpegs) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string scale = ScaleOf(bytes);
    ++counts[scale.empty() ? "unreadable" : scale];
  }
  std::string text;
  for (const auto& [scale, count] : counts)
    text += (text.empty() ? "" : ", ") + scale + " x" + std::to_string(count);
  return text;
}

}  // namespace qf::bench
