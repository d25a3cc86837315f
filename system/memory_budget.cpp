#include "system/memory_budget.h"

#include <algorithm>
#include <limits>

namespace qf {
namespace {

thread_local std::uint64_t threadShare = std::numeric_limits<std::uint64_t>::max();

}  // namespace

std::uint64_t MemoryBudgetBytes() { return std::min(WholeMemoryBudgetBytes(), threadShare); }

MemoryBudgetShare::MemoryBudgetShare(std::uint64_t bytes) : previous_(threadShare) {
  threadShare = std::min(bytes, previous_);
}

MemoryBudgetShare::~MemoryBudgetShare() { threadShare = previous_; }

}  // namespace qf
