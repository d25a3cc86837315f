#include <gtest/gtest.h>

#include <cstdlib>

#include "formats/version_block.h"
#include "formats/version_query.h"
#include "system/program_version.h"
#include "tests/support/elf_fixture.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::MakeElf;
using test::SaveBytes;
using test::TempDir;

TEST(FileVersionInfo, ReadsAnObjcopyEditedProgram) {
  if (std::system("command -v objcopy >/dev/null") != 0) GTEST_SKIP() << "no objcopy";
  TempDir folder;
  const auto block = BuildVersionBlock(ProgramVersionContent(0x0409, 0x04B0, "3.2.1.0"));
  const auto blockFile = SaveBytes(folder / "block.bin", block);
  const auto program = folder.path() / "true";
  std::filesystem::copy_file("/bin/true", program);
  const std::string command = "objcopy --add-section .qf_version=" + blockFile.string() + " " +
                              program.string();
  ASSERT_EQ(std::system(command.c_str()), 0);

  EXPECT_EQ(ReadVersionBlock(program), block);
  EXPECT_TRUE(ReadVersionBlock("/bin/true").empty());
}

TEST(FileVersionInfo, ProgramFileCarriesItsVersion) {
  const std::filesystem::path program = QF_PROGRAM_FILE;
  const std::vector<std::uint8_t> buffer = ReadVersionBlock(program);
  ASSERT_FALSE(buffer.empty());
  EXPECT_EQ(FirstTranslation(FindVersionValue(buffer, "\\VarFileInfo\\Translation")), 0x03A40411u);
  EXPECT_EQ(VersionText(FindVersionValue(buffer, "\\StringFileInfo\\041103A4\\FileVersion")), u"1.1.0.189");
}

TEST(FileVersionInfo, FilesWithoutABlockGiveNone) {
  TempDir folder;
  const auto text = SaveBytes(folder / "text", {'h', 'e', 'l', 'l', 'o'});
  const auto noSection = SaveBytes(folder / "plain", MakeElf({{".text", {0x90}}}).bytes);
  // The section is there but its root claims more bytes than it holds.
  const auto overlong =
      SaveBytes(folder / "overlong", MakeElf({{".qf_version", {0x40, 0x00, 0, 0, 0, 0, 0, 0}}}).bytes);
  for (const auto& file : {folder.path() / "missing", folder.path(), text, noSection, overlong}) {
    EXPECT_TRUE(ReadVersionBlock(file).empty()) << file;
  }
}

TEST(FileVersionInfo, TheBlockEndsWhereItsRootSays) {
  TempDir folder;
  const auto block = BuildVersionBlock(ProgramVersionContent(0x0411, 0x03A4, "1.1.0.189"));
  // Padding after the block in the section is not part of it.
  auto padded = block;
  padded.resize(block.size() + 12, 0xEE);
  const auto file = SaveBytes(folder / "program", MakeElf({{".qf_version", padded}}).bytes);
  EXPECT_EQ(ReadVersionBlock(file), block);
}

}  // namespace
}  // namespace qf
