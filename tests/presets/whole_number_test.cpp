#include "presets/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qf {
namespace {

struct Case {
  std::string text;
  std::optional<std::int32_t> number;
};

void PrintTo(const Case& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class WholeNumberTest : public testing::TestWithParam<Case> {};

TEST_P(WholeNumberTest, ReadsTheTextOrNothing) {
  EXPECT_EQ(ParseWholeNumber(GetParam().text), GetParam().number)
      << "text: \"" << GetParam().text << "\"";
}

const std::optional<std::int32_t> kNone;

INSTANTIATE_TEST_SUITE_P(
    Decimal, WholeNumberTest,
    testing::Values(Case{"0", 0}, Case{"600", 600}, Case{"0600", 600},
                    Case{"+7", 7}, Case{"-7", -7}, Case{"-0", 0},
                    Case{"2147483647", 2147483647},
                    Case{"-2147483648", -2147483647 - 1},
                    Case{"2147483648", kNone}, Case{"-2147483649", kNone},
                    Case{"99999999999999999999999", kNone},
                    Case{"0000000000000000000042", 42}));

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, WholeNumberTest,
    testing::Values(Case{"$10", 16}, Case{"x10", 16}, Case{"X1f", 31},
                    Case{"0x1", 1}, Case{"0XaB", 171}, Case{"0x0", 0},
                    Case{"$7FFFFFFF", 2147483647},
                    Case{"$80000000", -2147483647 - 1},
                    Case{"0xFFFFFFFF", -1}, Case{"$000000000FFFFFFFF", -1},
                    Case{"$100000000", kNone},
                    // A sign goes before the prefix and negates the 32 bits.
                    Case{"-$10", -16}, Case{"+0x10", 16}, Case{"-0xFFFFFFFF", 1},
                    Case{"-$80000000", -2147483647 - 1}));

INSTANTIATE_TEST_SUITE_P(
    Blanks, WholeNumberTest,
    testing::Values(Case{"  12", 12}, Case{" -12", -12}, Case{" $1F", 31},
                    Case{"12 ", kNone}, Case{"- 12", kNone},
                    Case{"\t12", kNone}, Case{"\n12", kNone},
                    Case{"\xE3\x80\x80" "12", kNone}));  // ideographic space

INSTANTIATE_TEST_SUITE_P(
    NoNumber, WholeNumberTest,
    testing::Values(Case{"", kNone}, Case{" ", kNone}, Case{"-", kNone},
                    Case{"+", kNone}, Case{"$", kNone}, Case{"0x", kNone},
                    Case{"x", kNone}, Case{"yes", kNone}, Case{"1 a", kNone},
                    Case{"1.0", kNone}, Case{"1e3", kNone}, Case{"+-1", kNone},
                    Case{"--1", kNone}, Case{"$-1", kNone}, Case{"0x 1", kNone},
                    Case{"00x1", kNone}, Case{"0x1g", kNone}, Case{"12abc", kNone},
                    Case{"1F", kNone}, Case{std::string("1\0" "2", 3), kNone},
                    Case{"\xEF\xBC\x91", kNone}));  // fullwidth digit one

TEST(WholeNumberOrTest, FallsBackOnlyWhenThereIsNoNumber) {
  EXPECT_EQ(WholeNumberOr("", 1), 1);
  EXPECT_EQ(WholeNumberOr("yes", 1), 1);
  EXPECT_EQ(WholeNumberOr("0", 1), 0);
  EXPECT_EQ(WholeNumberOr("-1", 1), -1);
}

}  // namespace
}  // namespace qf
