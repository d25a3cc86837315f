#include "system/program_version.h"

#include <gtest/gtest.h>

#include <vector>

#include "formats/version_query.h"
#include "system/program_file.h"

namespace qf {
namespace {

TEST(ProgramVersionWindows, ReadsTheProgramFilesVersionResource) {
  const std::filesystem::path program = ProgramFilePath();
  ASSERT_EQ(program.extension(), ".exe");
  const std::vector<std::uint8_t> block = ReadVersionBlock(program);
  ASSERT_FALSE(block.empty());

  const auto translation = FirstTranslation(FindVersionValue(block, "\\VarFileInfo\\Translation"));
  ASSERT_TRUE(translation);
  EXPECT_EQ(StringTableKey(*translation), "041103A4");
  const VersionValue fileVersion =
      FindVersionValue(block, "\\StringFileInfo\\" + StringTableKey(*translation) + "\\FileVersion");
  EXPECT_EQ(VersionText(fileVersion), u"1.2.3.4");
}

TEST(ProgramVersionWindows, AFileWithoutVersionHasNone) {
  const std::filesystem::path notAProgram = ProgramFilePath().parent_path() / "CMakeCache.txt";
  EXPECT_TRUE(ReadVersionBlock(notAProgram).empty());
  EXPECT_TRUE(ReadVersionBlock(notAProgram.parent_path() / "missing.exe").empty());
}

}  // namespace
}  // namespace qf
