#include "base/utf16.h"

#include <gtest/gtest.h>

#include "base/app_error.h"

namespace qf {
namespace {

TEST(Utf16ToUtf8, EncodesEveryLengthAndPairsSurrogates) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"", ""},
      {u"C:\\a b\\x.png", "C:\\a b\\x.png"},
      {u"\u00e9", "\xC3\xA9"},                          // two bytes
      {u"\u007f\u0080\u07ff\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},  // the edges
      {u"Ｚ:\\写真\u3000.jpg", "\xEF\xBC\xBA:\\\xE5\x86\x99\xE7\x9C\x9F\xE3\x80\x80.jpg"},
      {u"\U0001F4F7", "\xF0\x9F\x93\xB7"},              // a surrogate pair, four bytes
      {u"\uffff\U0010FFFF", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
  };
  for (const auto& [utf16, utf8] : cases) {
    EXPECT_EQ(Utf16ToUtf8(utf16), utf8) << utf8;
    EXPECT_EQ(Utf8ToUtf16(utf8), utf16) << utf8;  // and back
  }
}

TEST(Utf16ToUtf8, RefusesLoneSurrogates) {
  for (const std::u16string& bad : {std::u16string(1, u'\xD800'), std::u16string(1, u'\xDC00'),
                                   std::u16string(u"a\xD83D" "b"), std::u16string(u"\xDCA9\xD83D")}) {
    EXPECT_THROW(Utf16ToUtf8(bad), AppError);
  }
}

}  // namespace
}  // namespace qf
