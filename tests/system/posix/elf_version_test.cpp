#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "formats/elf_section.h"
#include "formats/version_block.h"
#include "formats/version_query.h"
#include "system/program_version.h"
#include "tests/support/elf_fixture.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::ElfImage;
using test::MakeElf;
using test::SaveBytes;
using test::TempDir;

const std::vector<std::uint8_t> kPayload{1, 2, 3, 4, 5, 6, 7};
constexpr std::size_t kMax = 0xFFFF;

ElfImage PayloadElf() {
  return MakeElf({{".text", {0x90, 0x90}}, {".qf_version", kPayload}, {".data", {9}}});
}

TEST(ElfSection, FindsTheSectionInEveryClassAndByteOrder) {
  TempDir folder;
  for (bool is64 : {false, true}) {
    for (bool bigEndian : {false, true}) {
      const ElfImage elf = MakeElf({{".text", {0x90}}, {".qf_version", kPayload}}, is64, bigEndian);
      const auto file = SaveBytes(folder / "elf", elf.bytes);
      SCOPED_TRACE(testing::Message() << "64-bit " << is64 << ", big-endian " << bigEndian);
      EXPECT_EQ(ReadElfSection(file, ".qf_version", kMax), kPayload);
      EXPECT_FALSE(ReadElfSection(file, ".qf_versio", kMax));
      EXPECT_FALSE(ReadElfSection(file, ".qf_version2", kMax));
    }
  }
}

TEST(ElfSection, ReadsAnObjcopyEditedProgram) {
  if (std::system("command -v objcopy >/dev/null") != 0) GTEST_SKIP() << "no objcopy";
  TempDir folder;
  const auto block = BuildVersionBlock(ProgramVersionContent(0x0409, 0x04B0, "3.2.1.0"));
  const auto blockFile = SaveBytes(folder / "block.bin", block);
  const auto program = folder.path() / "true";
  std::filesystem::copy_file("/bin/true", program);
  const std::string command = "objcopy --add-section .qf_version=" + blockFile.string() + " " +
                              program.string();
  ASSERT_EQ(std::system(command.c_str()), 0);

  EXPECT_EQ(ReadElfSection(program, ".qf_version", kMax), block);
  EXPECT_TRUE(ReadVersionBlock("/bin/true").empty());
}

TEST(ElfSection, ProgramFileCarriesItsVersion) {
  const std::filesystem::path program = QF_PROGRAM_FILE;
  const std::vector<std::uint8_t> buffer = ReadVersionBlock(program);
  ASSERT_FALSE(buffer.empty());
  EXPECT_EQ(FirstTranslation(FindVersionValue(buffer, "\\VarFileInfo\\Translation")), 0x03A40411u);
  EXPECT_EQ(VersionText(FindVersionValue(buffer, "\\StringFileInfo\\041103A4\\FileVersion")), u"1.1.0.189");
}

TEST(ElfSection, EveryTruncationIsRefused) {
  TempDir folder;
  const ElfImage elf = PayloadElf();
  for (std::size_t size = 0; size < elf.bytes.size(); ++size) {
    const auto file = SaveBytes(folder / "cut", {elf.bytes.begin(), elf.bytes.begin() + size});
    EXPECT_FALSE(ReadElfSection(file, ".qf_version", kMax)) << "cut to " << size;
  }
}

TEST(ElfSection, DamagedHeadersAreRefused) {
  constexpr std::size_t kTarget = 2;  // .qf_version, after the null section and .text
  constexpr std::size_t kNames = 4;
  struct Case {
    const char* what;
    std::function<void(ElfImage&)> damage;
  };
  const Case cases[] = {
      {"no magic", [](ElfImage& e) { e.bytes[1] = 'X'; }},
      {"unknown class", [](ElfImage& e) { e.bytes[4] = 3; }},
      {"unknown byte order", [](ElfImage& e) { e.bytes[5] = 0; }},
      {"no section table", [](ElfImage& e) { e.put(test::kElf64SectionTableOffset, 0, 8); }},
      {"table past the end", [](ElfImage& e) { e.put(test::kElf64SectionTableOffset, e.bytes.size(), 8); }},
      {"table offset wraps", [](ElfImage& e) { e.put(test::kElf64SectionTableOffset, ~0ull, 8); }},
      {"entries too small", [](ElfImage& e) { e.put(test::kElf64EntrySize, 16, 2); }},
      {"too many entries", [](ElfImage& e) { e.put(test::kElf64SectionCount, 0xFFFE, 2); }},
      {"count in section 0 huge", [](ElfImage& e) {
         e.put(test::kElf64SectionCount, 0, 2);
         e.put(e.sizeField(0), ~0ull, 8);
       }},
      {"name table index too big", [](ElfImage& e) { e.put(test::kElf64NamesIndex, 5, 2); }},
      {"name table occupies no file space", [](ElfImage& e) { e.put(e.typeField(kNames), 8, 4); }},
      {"name table past the end", [](ElfImage& e) { e.put(e.offsetField(kNames), e.bytes.size(), 8); }},
      {"name table huge", [](ElfImage& e) { e.put(e.sizeField(kNames), ~0ull, 8); }},
      {"name outside the name table", [](ElfImage& e) { e.put(e.nameField(kTarget), 0x7FFFFFFF, 4); }},
      {"name without its null", [](ElfImage& e) {
         e.put(e.sizeField(kNames), 1 + 6 + 12 - 1, 8);  // cut inside ".qf_version"
       }},
      {"section occupies no file space", [](ElfImage& e) { e.put(e.typeField(kTarget), 8, 4); }},
      {"section past the end", [](ElfImage& e) { e.put(e.sizeField(kTarget), e.bytes.size(), 8); }},
      {"section offset wraps", [](ElfImage& e) { e.put(e.offsetField(kTarget), ~0ull - 2, 8); }},
      {"section over the limit", [](ElfImage& e) { e.put(e.sizeField(kTarget), kMax + 1, 8); }},
  };
  TempDir folder;
  {
    const auto sound = SaveBytes(folder / "sound", PayloadElf().bytes);
    ASSERT_EQ(ReadElfSection(sound, ".qf_version", kMax), kPayload);
  }
  for (const Case& c : cases) {
    ElfImage elf = PayloadElf();
    c.damage(elf);
    const auto file = SaveBytes(folder / "damaged", elf.bytes);
    EXPECT_FALSE(ReadElfSection(file, ".qf_version", kMax)) << c.what;
  }
}

TEST(ElfSection, ExtendedSectionNumberingIsFollowed) {
  ElfImage elf = PayloadElf();
  // Count and name-table index moved into section 0, as files with very
  // many sections keep them.
  elf.put(elf.sizeField(0), 5, 8);
  elf.put(test::kElf64SectionCount, 0, 2);
  elf.put(elf.nameField(0) + 40, 4, 4);  // sh_link
  elf.put(test::kElf64NamesIndex, 0xFFFF, 2);
  TempDir folder;
  EXPECT_EQ(ReadElfSection(SaveBytes(folder / "extended", elf.bytes), ".qf_version", kMax), kPayload);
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
