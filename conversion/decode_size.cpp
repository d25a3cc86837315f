#include "conversion/decode_size.h"

#include <algorithm>

namespace qf {

PixelSize DecodeSizeFor(PixelSize stored, const Placement& placement) {
  return {std::min(stored.width, 2 * std::max(placement.width, 1)),
          std::min(stored.height, 2 * std::max(placement.height, 1))};
}

}  // namespace qf
