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
  const std::uint32_t size = VersionInfoSize(program);
  ASSERT_GT(size, 0u);
  std::vector<std::uint8_t> block(size);
  ASSERT_TRUE(ReadVersionInfo(program, block));

  const auto translation = FirstTranslation(FindVersionValue(block, "\\VarFileInfo\\Translation"));
  ASSERT_TRUE(translation);
  EXPECT_EQ(StringTableKey(*translation), "041103A4");
  const VersionValue fileVersion =
      FindVersionValue(block, "\\StringFileInfo\\" + StringTableKey(*translation) + "\\FileVersion");
  EXPECT_EQ(VersionText(fileVersion), u"1.2.3.4");
}

TEST(ProgramVersionWindows, AFileWithoutVersionHasNone) {
  const std::filesystem::path notAProgram = ProgramFilePath().parent_path() / "CMakeCache.txt";
  EXPECT_EQ(VersionInfoSize(notAProgram), 0u);
  std::vector<std::uint8_t> block(16);
  EXPECT_FALSE(ReadVersionInfo(notAProgram, block));
}

}  // namespace
}  // namespace qf
