#include "system/send_to_name.h"

#include <gtest/gtest.h>

#include <string>

#include "base/path_text.h"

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

#ifdef _WIN32
constexpr const char* kSendTo = "C:\\Users\\u\\SendTo";
constexpr const char* kNotFolders[] = {"", "SendTo", ".\\SendTo", "..\\x", "\\", "C:", "C:SendTo",
                                       "C:\\", "/", "\\Users\\u\\SendTo"};
#else
constexpr const char* kSendTo = "/home/u/sendto";
constexpr const char* kNotFolders[] = {"", "sendto", "./sendto", "../x", "/"};
#endif

TEST(SendToShortcutPath, JoinsFolderNameAndExtension) {
  EXPECT_EQ(SendToShortcutPath(kSendTo, "0600", "800", ".desktop"),
            std::filesystem::path(kSendTo) / "Quadrafit-0600-800.desktop");
}

TEST(SendToShortcutPath, KeepsJapaneseFolderNames) {
  const std::string folder = std::string(kSendTo) + "\xe9\x80\x81\xe3\x82\x8b";  // 送る
  const auto path = SendToShortcutPath(folder, "600", "800", ".lnk");
  ASSERT_TRUE(path);
  EXPECT_EQ(Utf8Of(path->parent_path()), folder);
  EXPECT_EQ(path->filename(), "Quadrafit-600-800.lnk");
}

TEST(SendToShortcutPath, RefusesFoldersThatAreNotAbsoluteOrARoot) {
  // An empty folder text would otherwise put the file at the root.
  for (const std::string folder : kNotFolders) {
    EXPECT_FALSE(SendToShortcutPath(folder, "600", "800", ".desktop"))
        << "'" << folder << "'";
  }
}

TEST(SendToShortcutPath, RefusesHostileTexts) {
  EXPECT_FALSE(SendToShortcutPath(kSendTo, "../../x", "800", ".desktop"));
}

}  // namespace
}  // namespace qf
