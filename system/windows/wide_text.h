#pragma once

#include <string>
#include <string_view>

namespace qf {

// The Windows calls take UTF-16 text as wchar_t; the program's text is
// UTF-8. These convert at that edge, and only there. Both throw AppError on
// text that has no form in the other encoding (a lone surrogate).
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace qf
