#include "system/send_to_name.h"

#include <gtest/gtest.h>

#include <string>

namespace qf {
namespace {

using namespace std::string_literals;

struct NameCase {
  std::string height;
  std::string width;
  std::string expected;  // empty: refused
};

TEST(SendToShortcutName, KeepsTextsAsTheyStandAndRefusesHostileOnes) {
  const NameCase cases[] = {
      {"600", "800", "Quadrafit-600-800"},
      {"0600", "800", "Quadrafit-0600-800"},
      {"", "800", "Quadrafit--800"},
      {"600", "", "Quadrafit-600-"},
      {"", "", "Quadrafit--"},
      {" 600", "800 ", "Quadrafit- 600-800 "},
      {"６００", "800", "Quadrafit-６００-800"},
      {"6.5", "800", "Quadrafit-6.5-800"},
      // Paths and names that leave the folder or hit another file.
      {"../x", "800", ""},
      {"600", "a/b", ""},
      {"..", "800", ""},
      {"600", "..", ""},
      {"600", "/etc/passwd", ""},
      {"a\\..\\b", "800", ""},
      {"C:", "800", ""},
      {"600", "x:stream", ""},
      {"6\0"s "00", "800", ""},
      {"600", "800\n", ""},
      {"600\r", "800", ""},
      {"600\t", "800", ""},
      {"600\x7f", "800", ""},
      {"600*", "800", ""},
      {"600?", "800", ""},
      {"\"600\"", "800", ""},
      {"<600>", "800|", ""},
      // Not text: could become another name once converted.
      {"6\xff" "00", "800", ""},
      {"6\xc0\xaf" "00", "800", ""},
      {"6\xed\xa0\x80", "800", ""},
      {"6\xe3\x81", "800", ""},
  };
  for (const auto& c : cases) {
    const auto name = SendToShortcutName(c.height, c.width);
    if (c.expected.empty()) {
      EXPECT_FALSE(name) << "height '" << c.height << "' width '" << c.width
                         << "' gave " << name.value_or("");
    } else {
      EXPECT_EQ(name.value_or("<refused>"), c.expected);
    }
  }
}

TEST(SendToShortcutPath, JoinsFolderNameAndExtension) {
  EXPECT_EQ(SendToShortcutPath("/home/u/sendto", "0600", "800", ".desktop"),
            std::filesystem::path("/home/u/sendto/Quadrafit-0600-800.desktop"));
}

TEST(SendToShortcutPath, RefusesFoldersThatAreNotAbsolute) {
  // An empty folder text would otherwise put the file at the root.
  for (const std::string folder : {"", "sendto", "./sendto", "../x"}) {
    EXPECT_FALSE(SendToShortcutPath(folder, "600", "800", ".desktop"))
        << "'" << folder << "'";
  }
}

TEST(SendToShortcutPath, RefusesHostileTexts) {
  EXPECT_FALSE(SendToShortcutPath("/home/u/sendto", "../../x", "800", ".desktop"));
}

}  // namespace
}  // namespace qf
