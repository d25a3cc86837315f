#pragma once

#include <cstdint>
#include <vector>

#include "conversion/fit_box.h"

namespace qf {

// Encodes a fit box as a baseline JFIF JPEG of quality 100 (4:2:0, float
// DCT, standard Huffman tables, no further markers) into memory. The output
// buffer is kept for the next picture.
class JpegWriter {
 public:
  // Replaces `encoded()` with the JPEG of `box`. A libjpeg failure throws
  // AppError("JPEG エラー #<message number>"), e.g. #41 for a side over 65500.
  void encode(const FitBox& box);

  const std::vector<std::uint8_t>& encoded() const { return encoded_; }

 private:
  std::vector<std::uint8_t> encoded_;
};

}  // namespace qf
