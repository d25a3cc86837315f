#pragma once

#include <cstdint>

namespace qf {

// A number in the x87 extended format: a 64-bit significand, rounded to
// nearest with ties to even after every operation. The fit arithmetic is
// defined in this format, and neither exact rationals nor doubles give the
// same answers, so it is emulated here bit for bit rather than relying on
// `long double`, which is this format only on x86.
class ExtendedReal {
 public:
  // numerator / denominator, rounded once. The denominator must not be 0.
  static ExtendedReal Quotient(std::int32_t numerator, std::int32_t denominator);

  // this x factor, rounded once.
  ExtendedReal times(std::int32_t factor) const;

  // The smallest integer not below this value.
  std::int64_t ceil() const;

  bool operator>=(const ExtendedReal& other) const { return compare(other) >= 0; }

  bool negative() const { return negative_; }
  std::uint64_t significand() const { return significand_; }  // top bit set unless zero
  int exponent() const { return exponent_; }                 // value = significand x 2^exponent

 private:
  static ExtendedReal Rounded(bool negative, unsigned __int128 magnitude, int exponent,
                              bool sticky);
  int compare(const ExtendedReal& other) const;

  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

}  // namespace qf
