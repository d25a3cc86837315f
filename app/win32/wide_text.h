#pragma once

#include <string>
#include <string_view>

#include "base/utf16.h"

namespace qf {

// The program keeps text in UTF-8; the Windows API takes UTF-16 as
// wchar_t. These convert at that edge. Both throw AppError on text that
// has no form in the other encoding.
inline std::wstring WideText(std::string_view utf8) {
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  return {utf16.begin(), utf16.end()};
}

inline std::string Utf8Text(std::wstring_view wide) {
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace qf
