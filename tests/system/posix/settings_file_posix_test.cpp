#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/app_error.h"
#include "presets/settings_file.h"
#include "system/files.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(LoadPresetsTest, PipeAtThePathReadsAsMissingWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "QF.ini").c_str(), 0666), 0);
  PresetArray table;
  EXPECT_TRUE(LoadPresets(table, dir / "QF.ini"));
  // What a missing key reads as.
  const Preset preset = table.preset(1);
  EXPECT_FALSE(preset.shortcutOn);
  EXPECT_EQ(preset.heightText, "000");
  EXPECT_EQ(preset.widthText, "000");
  EXPECT_EQ(preset.colorIndex, 1);
}

// A folder without write permission; on Windows only files carry a
// read-only mark.
TEST(SavePresetsTest, ReadOnlyFolderFailsWithThePathAndChangesNothing) {
  TempDir dir;
  fs::create_directory(dir / "app");
  const fs::path file = dir / "app" / "QF.ini";
  const std::string before = "Quadrafit\r\nSet up Files\r\n[1]\r\nPower=0\r\n";
  WriteBytes(file, before);
  fs::permissions(dir / "app", fs::perms(0555));
  PresetArray table;
  try {
    SavePresets(table, file);
    ADD_FAILURE() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(error.what(), FullPathText(file) + " に書き込めません");
  }
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(fs::directory_iterator(dir / "app")->path(), file);  // nothing left beside it
}

TEST(LoadPresetsTest, StubInAReadOnlyFolderRaises) {
  TempDir dir;
  fs::create_directory(dir / "ro");
  fs::permissions(dir / "ro", fs::perms(0555));
  PresetArray table;
  try {
    LoadPresets(table, dir / "ro" / "QF.ini");
    ADD_FAILURE() << "no error";
  } catch (const AppError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("設定ファイル " + FullPathText(dir / "ro" / "QF.ini") +
                                                      " を作成できません。"))
        << error.what();
  }
  EXPECT_TRUE(fs::is_empty(dir / "ro"));
}

}  // namespace
}  // namespace qf
