#include "conversion/vector_path.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "conversion/avx2_target.h"

namespace qf {
namespace {

bool ProcessorHasAvx2() {
#if QF_HAS_AVX2_PATH
  // Asks cpuid, and the system whether it saves the 256-bit registers.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

// Relaxed: the path is one value read on its own; nothing else is
// published through it.
std::atomic<VectorPath>& Chosen() {
  static std::atomic<VectorPath> chosen{CanRun(VectorPath::Avx2) ? VectorPath::Avx2
                                                                  : VectorPath::Baseline};
  return chosen;
}

}  // namespace

bool CanRun(VectorPath path) {
  switch (path) {
    case VectorPath::Baseline:
      return true;
    case VectorPath::Avx2: {
      static const bool hasAvx2 = ProcessorHasAvx2();
      return hasAvx2;
    }
  }
  return false;
}

VectorPath StretchVectorPath() { return Chosen().load(std::memory_order_relaxed); }

void SetStretchVectorPath(VectorPath path) {
  if (!CanRun(path)) {
    throw std::invalid_argument(std::string("this processor cannot run the ") + NameOf(path) +
                                " path");
  }
  Chosen().store(path, std::memory_order_relaxed);
}

const char* NameOf(VectorPath path) {
  switch (path) {
    case VectorPath::Baseline:
      return "baseline";
    case VectorPath::Avx2:
      return "avx2";
  }
  return "unknown";
}

}  // namespace qf
