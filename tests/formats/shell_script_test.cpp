#include "formats/shell_script.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(QuoteShellWord, KeepsEveryCharacterInOneWord) {
  const struct {
    const char* word;
    const char* quoted;
  } cases[] = {
      {"plain", "'plain'"},
      {"", "''"},
      {"it's", "'it'\\''s'"},
      {"$HOME `id` \\ \"x\"", "'$HOME `id` \\ \"x\"'"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteShellWord(c.word), c.quoted);
}

}  // namespace
}  // namespace qf
