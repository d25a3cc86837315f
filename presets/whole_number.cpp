#include "presets/whole_number.h"

namespace qf {
namespace {

int DigitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// The magnitude of a run of digits that makes up the whole text, or
// nothing when a digit is missing or the magnitude passes `limit`.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, int base,
                                        std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return std::nullopt;
  }
  return magnitude;
}

bool StartsWithHexPrefix(std::string_view text) {
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return true;
  return text.starts_with("0x") || text.starts_with("0X");
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  // Only the space counts as a blank here, as in the classic StrToInt.
  while (text.starts_with(' ')) text.remove_prefix(1);
  bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  if (StartsWithHexPrefix(text)) {
    text.remove_prefix(text.starts_with('0') ? 2 : 1);
    auto magnitude = ReadDigits(text, 16, 0xFFFFFFFFu);
    if (!magnitude) return std::nullopt;
    // The 32 bits as they stand, negated in 32-bit arithmetic: "-$FFFFFFFF" is 1.
    std::uint32_t bits = static_cast<std::uint32_t>(*magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }

  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  auto magnitude = ReadDigits(text, 10, limit);
  if (!magnitude) return std::nullopt;
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t WholeNumberOr(std::string_view text, std::int32_t fallback) {
  return ParseWholeNumber(text).value_or(fallback);
}

}  // namespace qf
