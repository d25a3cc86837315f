#pragma once

#include <filesystem>
#include <vector>

namespace qf::bench {

// Prints what decoding the JPEGs costs at each DCT scale M/8 (processor
// time per picture, best of a few passes): libjpeg-turbo's speed is far from
// proportional to the pixels it delivers, which decides the best scale.
void PrintDecodeCostByScale(const std::vector<std::filesystem::path>& jpegs);

}  // namespace qf::bench
