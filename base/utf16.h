#pragma once

#include <string>
#include <string_view>

namespace qf {

// UTF-8 to UTF-16. Throws AppError on a malformed sequence.
std::u16string Utf8ToUtf16(std::string_view text);

// UTF-16 to UTF-8. Throws AppError on a surrogate without its partner.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace qf
