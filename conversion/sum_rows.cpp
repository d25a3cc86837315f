#include <cstddef>
#include <cstdint>

#include "conversion/avx2_target.h"
#include "conversion/stretch_loops.h"

namespace qf {
namespace {

// The working row holds four bytes for every source byte, so reading and
// writing it once for several source rows instead of once for each is what
// makes the pass fast.
QF_INLINE_INTO_EACH_PATH void SumRows(std::uint32_t* __restrict sums,
                                      const std::uint8_t* const (&rows)[kRowsAtOnce],
                                      const std::uint32_t (&weights)[kRowsAtOnce], bool start,
                                      std::size_t width) {
  const std::uint8_t* __restrict a = rows[0];
  const std::uint8_t* __restrict b = rows[1];
  const std::uint8_t* __restrict c = rows[2];
  const std::uint8_t* __restrict d = rows[3];
  const std::uint32_t wa = weights[0], wb = weights[1], wc = weights[2], wd = weights[3];
  if (start) {
    constexpr std::uint32_t kRounding = std::uint32_t{1} << (kWeightBits - kFractionBits - 1);
    for (std::size_t i = 0; i < width; ++i) {
      sums[i] = kRounding + a[i] * wa + b[i] * wb + c[i] * wc + d[i] * wd;
    }
  } else {
    for (std::size_t i = 0; i < width; ++i) sums[i] += a[i] * wa + b[i] * wb + c[i] * wc + d[i] * wd;
  }
}

void SumRowsBaseline(std::uint32_t* sums, const std::uint8_t* const (&rows)[kRowsAtOnce],
                     const std::uint32_t (&weights)[kRowsAtOnce], bool start, std::size_t width) {
  SumRows(sums, rows, weights, start, width);
}

#if QF_HAS_AVX2_PATH
// Eight lanes a multiply where the baseline has four, and no emulated
// 32-bit multiply.
QF_AVX2_TARGET
void SumRowsAvx2(std::uint32_t* sums, const std::uint8_t* const (&rows)[kRowsAtOnce],
                 const std::uint32_t (&weights)[kRowsAtOnce], bool start, std::size_t width) {
  SumRows(sums, rows, weights, start, width);
}
#endif

}  // namespace

SumRowsLoop* SumRowsFor([[maybe_unused]] VectorPath path) {
#if QF_HAS_AVX2_PATH
  if (path == VectorPath::Avx2) return SumRowsAvx2;
#endif
  return SumRowsBaseline;
}

}  // namespace qf
