#include "codecs/jpeg_scale.h"

namespace qf {

void ChooseJpegScale(jpeg_decompress_struct& cinfo, PixelSize atLeast) {
  cinfo.scale_denom = 8;
  for (unsigned eighths : {1u, 2u, 4u, 8u}) {
    cinfo.scale_num = eighths;
    jpeg_calc_output_dimensions(&cinfo);
    if (static_cast<long long>(cinfo.output_width) >= atLeast.width &&
        static_cast<long long>(cinfo.output_height) >= atLeast.height) {
      return;
    }
  }
}

}  // namespace qf
