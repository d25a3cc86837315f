#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

// The output beside the source: its folder, its name cut at the last ".",
// then "_<height>-<width>.jpg". Height comes first; numbers are plain
// decimals ("-" for negatives, no leading zeros).
std::string OutputPathFor(std::string_view source, std::int32_t boxHeight,
                          std::int32_t boxWidth);

}  // namespace qf
