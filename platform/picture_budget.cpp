#include "platform/picture_budget.h"

#include "platform/app_error.h"
#include "platform/memory_budget.h"

namespace qf {

void CheckPictureFitsBudget(long long width, long long height) {
  if (width <= 0 || height <= 0) throw AppError("画像が不正です");
  // Sides below 2^31 keep the product below 2^64.
  constexpr long long kSideLimit = 1LL << 31;
  if (width >= kSideLimit || height >= kSideLimit ||
      static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * 4 >
          MemoryBudgetBytes()) {
    throw AppError("システムリソースが足りません");
  }
}

}  // namespace qf
