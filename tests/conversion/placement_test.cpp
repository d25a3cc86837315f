#include "conversion/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "conversion/extended_real.h"
#include "tests/conversion/placement_examples.h"
#include "base/app_error.h"

namespace qf {
namespace {

TEST(Placement, WorkedExamples) { EXPECT_EQ(test::WrongWorkedExamples(), ""); }

TEST(Placement, ZeroBoxHeightFailsLikeTheFloatingPointUnit) {
  try {
    PlacePicture(640, 480, 800, 0);
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "0 による浮動小数点数除算");
  }
  try {
    PlacePicture(640, 480, 0, 0);
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "不正な浮動小数点数演算命令");
  }
}

TEST(Placement, VisiblePartClipsToTheBox) {
  EXPECT_EQ(VisiblePart(-1, 1487, 1486).first, 0);
  EXPECT_EQ(VisiblePart(-1, 1487, 1486).last, 1486);
  EXPECT_EQ(VisiblePart(24, 151, 200).first, 24);
  EXPECT_EQ(VisiblePart(24, 151, 200).last, 175);
  EXPECT_EQ(VisiblePart(300, 0, 600).last - VisiblePart(300, 0, 600).first, 0);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Here `long double` is the x87 extended format, rounding to nearest even,
// so the emulation can be checked against the hardware bit for bit.
long double ToLongDouble(const ExtendedReal& value) {
  const long double magnitude = std::ldexp(static_cast<long double>(value.significand()), value.exponent());
  return value.negative() ? -magnitude : magnitude;
}

class ExtendedRealVsX87 : public ::testing::Test {
 protected:
  static void CheckOne(std::int32_t a, std::int32_t b, std::int32_t c) {
    const ExtendedReal quotient = ExtendedReal::Quotient(a, b);
    const long double hardQuotient = static_cast<long double>(a) / static_cast<long double>(b);
    ASSERT_EQ(ToLongDouble(quotient), hardQuotient) << a << "/" << b;
    const ExtendedReal product = quotient.times(c);
    const long double hardProduct = hardQuotient * static_cast<long double>(c);
    ASSERT_EQ(ToLongDouble(product), hardProduct) << a << "/" << b << "*" << c;
    ASSERT_EQ(product.ceil(), static_cast<std::int64_t>(std::ceil(hardProduct))) << a << "/" << b << "*" << c;
    const ExtendedReal other = ExtendedReal::Quotient(c, b);
    ASSERT_EQ(quotient >= other, hardQuotient >= static_cast<long double>(c) / static_cast<long double>(b));
  }
};

TEST_F(ExtendedRealVsX87, EdgeValues) {
  const std::int32_t edges[] = {1, 2, 3, 5, 7, 10, 30, 255, 256, 1000, 1198, 35940, 13080, 65500,
                                65535, 65536, 1 << 20, (1 << 24) - 1, 1 << 24, (1 << 24) + 1,
                                INT32_MAX, -1, -3, -65500, INT32_MIN};
  for (std::int32_t a : edges) {
    for (std::int32_t b : edges) {
      for (std::int32_t c : edges) CheckOne(a, b, c);
    }
  }
  CheckOne(0, 7, 3);
}

TEST_F(ExtendedRealVsX87, RandomValues) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<std::int32_t> any(1, INT32_MAX);
  std::uniform_int_distribution<std::int32_t> small(1, 70000);
  std::uniform_int_distribution<int> bits(1, 31);
  for (int i = 0; i < 300000; ++i) {
    switch (i % 3) {
      case 0: CheckOne(any(random), any(random), any(random)); break;
      case 1: CheckOne(small(random), small(random), small(random)); break;
      default: CheckOne(any(random) >> bits(random) | 1, small(random), any(random) >> bits(random)); break;
    }
  }
}
#endif

}  // namespace
}  // namespace qf
