#include "conversion/extended_real.h"

#include <bit>
#include <cstdint>

namespace qf {
namespace {

using u128 = unsigned __int128;

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

int BitWidth(u128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(value));
}

}  // namespace

// Brings magnitude x 2^exponent to a 64-bit significand. `sticky` says that
// nonzero bits lie below `magnitude` (a division remainder).
ExtendedReal ExtendedReal::Rounded(bool negative, u128 magnitude, int exponent, bool sticky) {
  ExtendedReal result;
  if (magnitude == 0) return result;
  result.negative_ = negative;
  const int width = BitWidth(magnitude);
  if (width <= 64) {
    result.significand_ = static_cast<std::uint64_t>(magnitude << (64 - width));
    result.exponent_ = exponent - (64 - width);
    return result;
  }
  const int drop = width - 64;
  u128 kept = magnitude >> drop;
  const u128 dropped = magnitude & ((u128{1} << drop) - 1);
  const u128 half = u128{1} << (drop - 1);
  const bool roundUp = dropped > half || (dropped == half && (sticky || (kept & 1) != 0));
  exponent += drop;
  if (roundUp && ++kept == (u128{1} << 64)) {
    kept >>= 1;
    ++exponent;
  }
  result.significand_ = static_cast<std::uint64_t>(kept);
  result.exponent_ = exponent;
  return result;
}

ExtendedReal ExtendedReal::Quotient(std::int32_t numerator, std::int32_t denominator) {
  const std::uint64_t dividend = Magnitude(numerator);
  const std::uint64_t divisor = Magnitude(denominator);
  const bool negative = (numerator < 0) != (denominator < 0);
  if (dividend == 0) return {};
  // Shift the dividend so that the quotient has at least 65 bits: then the
  // remainder only ever acts as a sticky bit below the rounding position.
  const int shift = 65 + std::bit_width(divisor) - std::bit_width(dividend);
  const u128 scaled = u128{dividend} << shift;
  return Rounded(negative, scaled / divisor, -shift, scaled % divisor != 0);
}

ExtendedReal ExtendedReal::times(std::int32_t factor) const {
  const u128 product = u128{significand_} * Magnitude(factor);
  return Rounded(negative_ != (factor < 0), product, exponent_, false);
}

std::int64_t ExtendedReal::ceil() const {
  if (significand_ == 0) return 0;
  // A normalised significand with no fraction bits is at least 2^63: out of
  // range for any fit size, so it saturates.
  if (exponent_ >= 0) return negative_ ? INT64_MIN : INT64_MAX;
  const int shift = -exponent_;
  const std::uint64_t whole = shift >= 64 ? 0 : significand_ >> shift;
  const bool fraction = shift >= 64 || (significand_ & ((std::uint64_t{1} << shift) - 1)) != 0;
  const auto signedWhole = static_cast<std::int64_t>(whole);
  if (negative_) return -signedWhole;
  return signedWhole + (fraction ? 1 : 0);
}

int ExtendedReal::compare(const ExtendedReal& other) const {
  const auto sign = [](const ExtendedReal& x) { return x.significand_ == 0 ? 0 : x.negative_ ? -1 : 1; };
  const int a = sign(*this);
  const int b = sign(other);
  if (a != b || a == 0) return a < b ? -1 : a > b ? 1 : 0;
  int magnitudeOrder = 0;
  if (exponent_ != other.exponent_) {
    magnitudeOrder = exponent_ < other.exponent_ ? -1 : 1;
  } else if (significand_ != other.significand_) {
    magnitudeOrder = significand_ < other.significand_ ? -1 : 1;
  }
  return a * magnitudeOrder;
}

}  // namespace qf
