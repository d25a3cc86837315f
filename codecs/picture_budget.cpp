#include "codecs/picture_budget.h"

#include <cstddef>
#include <new>

#include "base/app_error.h"
#include "system/memory_budget.h"

namespace qf {

void CheckBytesFitBudget(std::uint64_t bytes) {
  if (bytes > MemoryBudgetBytes()) throw AppError(Failure::kOutOfResources);
}

void CheckPictureFitsBudget(long long width, long long height) {
  if (width <= 0 || height <= 0) throw AppError(Failure::kBadPicture);
  // Sides below 2^31 keep the product below 2^64.
  constexpr long long kSideLimit = 1LL << 31;
  if (width >= kSideLimit || height >= kSideLimit) throw AppError(Failure::kOutOfResources);
  CheckBytesFitBudget(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4);
}

std::uint8_t* PrepareRaster(BgraRaster& out, int width, int height) {
  const std::size_t needed = std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (out.pixels.size() < needed) {
    try {
      // The old bytes need not move to the larger buffer.
      out.pixels.clear();
      out.pixels.resize(needed);
    } catch (const std::bad_alloc&) {
      throw AppError(Failure::kOutOfResources);
    }
  }
  out.width = width;
  out.height = height;
  return out.pixels.data();
}

}  // namespace qf
