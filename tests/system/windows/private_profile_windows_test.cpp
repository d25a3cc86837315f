#include "system/private_profile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "base/path_text.h"
#include "presets/settings_file.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(PrivateProfileWindows, ASaveReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  const fs::path file = dir / "QF.ini";
  WriteBytes(file, "Quadrafit\r\nSet up Files\r\n");
  const ProfileValue values[] = {{"1", "H", "600"}, {"1", "W", "800"}, {"2", "H", "0480"}};
  ASSERT_FALSE(SaveProfileValues(file, values));
  EXPECT_EQ(ReadProfileValue("1", "h", "000", file), "600");
  EXPECT_EQ(ReadProfileValue("2", "H", "000", file), "0480");
  EXPECT_EQ(ReadBytes(file).rfind("Quadrafit\r\nSet up Files\r\n", 0), 0u) << ReadBytes(file);
  EXPECT_EQ(test::NamesIn(dir.path()), std::set<std::string>{"QF.ini"});
}

TEST(PrivateProfileWindows, AReadOnlyFileIsRefusedEvenForAnAdministrator) {
  // The system's call alone would write it as root under Wine.
  TempDir dir;
  const fs::path file = dir / "QF.ini";
  WriteBytes(file, "[1]\r\nH=1\r\n");
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  const ProfileValue height[] = {{"1", "H", "6"}};
  EXPECT_EQ(SaveProfileValues(file, height).value(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadBytes(file), "[1]\r\nH=1\r\n");
  EXPECT_EQ(test::NamesIn(dir.path()), std::set<std::string>{"QF.ini"});
}

TEST(PrivateProfileWindows, SavesAndLoadsPresetsInAJapaneseFolder) {
  TempDir dir;
  const fs::path folder = dir / PathFromUtf8("\xE3\x83\x84\xE3\x83\xBC\xE3\x83\xAB");  // ツール
  fs::create_directory(folder);
  const fs::path file = folder / "QF.ini";
  PresetArray table;
  EXPECT_FALSE(LoadPresets(table, file));
  table.setPreset(3, Preset{true, "0600", "", -1});
  SavePresets(table, file);
  PresetArray loaded;
  EXPECT_TRUE(LoadPresets(loaded, file));
  EXPECT_EQ(loaded.preset(3).heightText, "0600");
  EXPECT_EQ(loaded.preset(3).widthText, "");
  EXPECT_EQ(loaded.preset(3).colorIndex, -1);
  EXPECT_TRUE(loaded.preset(3).shortcutOn);
  EXPECT_EQ(ReadBytes(file).rfind("Quadrafit\r\nSet up Files\r\n", 0), 0u);
}

}  // namespace
}  // namespace qf
