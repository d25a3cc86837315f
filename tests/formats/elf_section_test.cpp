#include "formats/elf_section.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/elf_fixture.h"

namespace qf {
namespace {

using test::ElfImage;
using test::MakeElf;

const std::vector<std::uint8_t> kPayload{1, 2, 3, 4, 5, 6, 7};
constexpr std::size_t kMax = 0xFFFF;

ElfImage PayloadElf() {
  return MakeElf({{".text", {0x90, 0x90}}, {".qf_version", kPayload}, {".data", {9}}});
}

// The section's bytes, copied for comparing.
std::optional<std::vector<std::uint8_t>> SectionOf(std::span<const std::uint8_t> file,
                                                   std::string_view name = ".qf_version") {
  const auto section = FindElfSection(file, name, kMax);
  if (!section) return std::nullopt;
  return std::vector<std::uint8_t>(section->begin(), section->end());
}

TEST(ElfSection, FindsTheSectionInEveryClassAndByteOrder) {
  for (bool is64 : {false, true}) {
    for (bool bigEndian : {false, true}) {
      const ElfImage elf = MakeElf({{".text", {0x90}}, {".qf_version", kPayload}}, is64, bigEndian);
      SCOPED_TRACE(testing::Message() << "64-bit " << is64 << ", big-endian " << bigEndian);
      EXPECT_EQ(SectionOf(elf.bytes), kPayload);
      EXPECT_FALSE(SectionOf(elf.bytes, ".qf_versio"));
      EXPECT_FALSE(SectionOf(elf.bytes, ".qf_version2"));
    }
  }
}

TEST(ElfSection, EveryTruncationIsRefused) {
  const ElfImage elf = PayloadElf();
  for (std::size_t size = 0; size < elf.bytes.size(); ++size) {
    EXPECT_FALSE(SectionOf(std::span(elf.bytes).first(size))) << "cut to " << size;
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
  ASSERT_EQ(SectionOf(PayloadElf().bytes), kPayload);
  for (const Case& c : cases) {
    ElfImage elf = PayloadElf();
    c.damage(elf);
    EXPECT_FALSE(SectionOf(elf.bytes)) << c.what;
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
  EXPECT_EQ(SectionOf(elf.bytes), kPayload);
}

}  // namespace
}  // namespace qf
