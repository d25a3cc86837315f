#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "conversion/avx2_target.h"
#include "conversion/stretch_loops.h"

namespace qf {
namespace {

// A pixel's four samples as one vector: the taps of an output are few
// (about the reduction factor), too few to vectorise over.
QF_INLINE_INTO_EACH_PATH void AverageAcross(const std::uint32_t* sums, const AxisWeights& axis,
                                            std::uint8_t* out) {
  using Samples = std::uint32_t __attribute__((vector_size(16)));
  using SampleBytes = std::uint8_t __attribute__((vector_size(16)));
  using BoxPixel = std::uint8_t __attribute__((vector_size(4)));
  static_assert(std::endian::native == std::endian::little, "a sample's low byte comes first");
  constexpr int kDownShift = kWeightBits - kFractionBits;
  constexpr int kShift = kWeightBits + kFractionBits;
  constexpr std::uint32_t kRounding = std::uint32_t{1} << (kShift - 1);
  // Locals rather than reads through `axis`: the stores into the box might
  // alias it.
  const std::int32_t* first = axis.first.data();
  const std::int32_t* count = axis.count.data();
  const std::int32_t* weight = axis.weights.data();
  const std::size_t taps = std::size_t(axis.taps);
  const std::size_t outputs = axis.first.size();
  for (std::size_t x = 0; x < outputs; ++x, out += 4, weight += taps) {
    const std::uint32_t* pixel = sums + std::size_t(first[x]) * 4;
    Samples sum = {kRounding, kRounding, kRounding, kRounding};
    for (std::int32_t k = 0; k < count[x]; ++k, pixel += 4) {
      Samples down;
      std::memcpy(&down, pixel, sizeof down);
      // The sample averaged down, 8 fraction bits: below 2^16.
      sum += (down >> kDownShift) * static_cast<std::uint32_t>(weight[k]);
    }
    // Each sample's low byte, and 0 for the unused fourth, in one store.
    const auto bytes = reinterpret_cast<SampleBytes>(sum >> kShift);
    const BoxPixel packed = __builtin_shufflevector(bytes, SampleBytes{}, 0, 4, 8, 16);
    std::memcpy(out, &packed, sizeof packed);
  }
}

void AverageAcrossBaseline(const std::uint32_t* sums, const AxisWeights& axis, std::uint8_t* out) {
  AverageAcross(sums, axis, out);
}

#if QF_HAS_AVX2_PATH
// AVX2 multiplies 32-bit lanes in one instruction, which the baseline's
// SSE2 builds from several.
QF_AVX2_TARGET
void AverageAcrossAvx2(const std::uint32_t* sums, const AxisWeights& axis, std::uint8_t* out) {
  AverageAcross(sums, axis, out);
}
#endif

}  // namespace

AverageAcrossLoop* AverageAcrossFor([[maybe_unused]] VectorPath path) {
#if QF_HAS_AVX2_PATH
  if (path == VectorPath::Avx2) return AverageAcrossAvx2;
#endif
  return AverageAcrossBaseline;
}

}  // namespace qf
