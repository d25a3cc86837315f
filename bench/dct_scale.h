#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/libjpeg_escape.h"

namespace qf::bench {

// Sets the smallest of the DCT scales 1/8, 2/8, 4/8 and 8/8 whose output is
// still at least twice the fitted picture on both axes (full size when none
// is), as our converter decodes. Needs the header read; may raise a libjpeg error.
void ChooseDctScale(jpeg_decompress_struct& cinfo);

// "4/8 (2000x1500) x3, 3/8 (2250x1500) x2": the scales a set decodes at.
std::string DescribeDctScales(const std::vector<std::filesystem::path>& jpegs);

}  // namespace qf::bench
