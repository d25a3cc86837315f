#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qf::test {

struct ElfFixtureSection {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::uint32_t type = 1;  // SHT_PROGBITS
};

// A minimal ELF file holding `sections` (after the null section, and
// followed by the section name table), with where its parts lie so that
// tests can damage them.
struct ElfImage {
  std::vector<std::uint8_t> bytes;
  bool is64 = true;
  bool bigEndian = false;
  std::size_t sectionTable = 0;  // offset of the section headers
  std::size_t entrySize = 0;

  // Offset of a field of section header `index`: name, type, offset, size.
  std::size_t nameField(std::size_t index) const;
  std::size_t typeField(std::size_t index) const;
  std::size_t offsetField(std::size_t index) const;
  std::size_t sizeField(std::size_t index) const;
  // Writes `value` into `width` bytes at `at`, in the file's byte order.
  void put(std::size_t at, std::uint64_t value, std::size_t width);
};

ElfImage MakeElf(const std::vector<ElfFixtureSection>& sections, bool is64 = true,
                 bool bigEndian = false);

// Offsets of header fields in a 64-bit ELF file.
inline constexpr std::size_t kElf64SectionTableOffset = 40;
inline constexpr std::size_t kElf64EntrySize = 58;
inline constexpr std::size_t kElf64SectionCount = 60;
inline constexpr std::size_t kElf64NamesIndex = 62;

// Writes `bytes` to `file` and gives back its path.
std::filesystem::path SaveBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace qf::test
