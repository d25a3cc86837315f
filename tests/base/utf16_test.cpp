#include "base/utf16.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(Utf16ToUtf8, EncodesEveryPlane) {
  EXPECT_EQ(Utf16ToUtf8(u""), "");
  EXPECT_EQ(Utf16ToUtf8(u"a\u00e9\u7248\U0001F600"), "a\xC3\xA9\xE7\x89\x88\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"),
            "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF");
}

TEST(Utf16ToUtf8, RoundTripsWithUtf8ToUtf16) {
  const std::u16string texts[] = {u"C:\\\u5199\u771F\\\u6D77.png", u"\U00010000\U0010FFFF",
                                  std::u16string(1, u'\0') + u"x"};
  for (const std::u16string& text : texts) EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
}

TEST(Utf16ToUtf8, LoneSurrogatesBecomeReplacementCharacters) {
  const std::u16string lone[] = {std::u16string{char16_t(0xD800)},
                                 std::u16string{char16_t(0xDC00), u'a'},
                                 std::u16string{u'a', char16_t(0xD83D)}};
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(Utf16ToUtf8(lone[0]), replacement);
  EXPECT_EQ(Utf16ToUtf8(lone[1]), replacement + "a");
  EXPECT_EQ(Utf16ToUtf8(lone[2]), "a" + replacement);
}

}  // namespace
}  // namespace qf
