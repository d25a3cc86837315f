#include "tests/support/elf_fixture.h"

#include <algorithm>

#include "tests/support/temp_dir.h"

namespace qf::test {
namespace {

constexpr std::uint32_t kStringTable = 3;  // SHT_STRTAB

}  // namespace

std::size_t ElfImage::nameField(std::size_t index) const { return sectionTable + index * entrySize; }
std::size_t ElfImage::typeField(std::size_t index) const { return nameField(index) + 4; }
std::size_t ElfImage::offsetField(std::size_t index) const {
  return nameField(index) + (is64 ? 24 : 16);
}
std::size_t ElfImage::sizeField(std::size_t index) const {
  return nameField(index) + (is64 ? 32 : 20);
}

void ElfImage::put(std::size_t at, std::uint64_t value, std::size_t width) {
  if (bytes.size() < at + width) bytes.resize(at + width);
  for (std::size_t i = 0; i < width; ++i) {
    bytes[at + (bigEndian ? width - 1 - i : i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

ElfImage MakeElf(const std::vector<ElfFixtureSection>& sections, bool is64, bool bigEndian) {
  ElfImage elf;
  elf.is64 = is64;
  elf.bigEndian = bigEndian;
  const std::size_t word = is64 ? 8 : 4;
  const std::size_t headerSize = is64 ? 64 : 52;
  elf.entrySize = is64 ? 64 : 40;

  std::vector<ElfFixtureSection> all = sections;
  all.push_back({".shstrtab", {}, kStringTable});
  std::vector<std::uint8_t> names{0};
  std::vector<std::uint32_t> nameOffsets;
  for (const auto& section : all) {
    nameOffsets.push_back(static_cast<std::uint32_t>(names.size()));
    names.insert(names.end(), section.name.begin(), section.name.end());
    names.push_back(0);
  }
  all.back().bytes = names;

  elf.bytes.assign(headerSize, 0);
  std::vector<std::size_t> offsets;
  for (const auto& section : all) {
    while (elf.bytes.size() % 8 != 0) elf.bytes.push_back(0);
    offsets.push_back(elf.bytes.size());
    if (section.type != 8) elf.bytes.insert(elf.bytes.end(), section.bytes.begin(), section.bytes.end());
  }
  while (elf.bytes.size() % 8 != 0) elf.bytes.push_back(0);
  elf.sectionTable = elf.bytes.size();
  const std::size_t count = all.size() + 1;  // the null section first
  elf.bytes.resize(elf.sectionTable + count * elf.entrySize, 0);

  const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', static_cast<std::uint8_t>(is64 ? 2 : 1),
                                static_cast<std::uint8_t>(bigEndian ? 2 : 1), 1};
  std::copy(std::begin(ident), std::end(ident), elf.bytes.begin());
  elf.put(16, 2, 2);                                  // executable
  elf.put(18, 62, 2);                                 // machine
  elf.put(20, 1, 4);                                  // version
  const std::size_t shoffAt = 16 + 8 + 2 * word;
  elf.put(shoffAt, elf.sectionTable, word);
  const std::size_t afterFlags = shoffAt + word + 4;
  elf.put(afterFlags, headerSize, 2);
  elf.put(afterFlags + 6, elf.entrySize, 2);
  elf.put(afterFlags + 8, count, 2);
  elf.put(afterFlags + 10, count - 1, 2);            // the name table is last
  for (std::size_t i = 0; i < all.size(); ++i) {
    elf.put(elf.nameField(i + 1), nameOffsets[i], 4);
    elf.put(elf.typeField(i + 1), all[i].type, 4);
    elf.put(elf.offsetField(i + 1), offsets[i], word);
    elf.put(elf.sizeField(i + 1), all[i].bytes.size(), word);
  }
  return elf;
}

std::filesystem::path SaveBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  WriteBytes(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return file;
}

}  // namespace qf::test
