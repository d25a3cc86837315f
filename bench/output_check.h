#pragma once

#include <filesystem>

namespace qf::bench {

// Throws std::runtime_error unless `output` is an 800 x 600 JPEG.
void CheckOutput(const std::filesystem::path& output);

}  // namespace qf::bench
