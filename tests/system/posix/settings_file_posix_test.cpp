#include <gtest/gtest.h>
#include <sys/stat.h>

#include "presets/settings_file.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::TempDir;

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

}  // namespace
}  // namespace qf
