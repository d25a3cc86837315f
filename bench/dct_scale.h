#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "codecs/libjpeg_escape.h"

namespace qf::bench {

// Sets the DCT scale our converter decodes at when fitting into the bench's
// box. Needs the header read; may raise a libjpeg error.
void ChooseDctScale(jpeg_decompress_struct& cinfo);

// "4/8 (2000x1500) x3, 3/8 (2250x1500) x2": the scales a set decodes at.
std::string DescribeDctScales(const std::vector<std::filesystem::path>& jpegs);

}  // namespace qf::bench
