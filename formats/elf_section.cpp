#include "formats/elf_section.h"

#include <limits>

#include "base/byte_order.h"

namespace qf {
namespace {

constexpr std::size_t kIdentSize = 16;
constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;
constexpr std::uint8_t kBigEndian = 2;
constexpr std::uint32_t kNoBits = 8;          // SHT_NOBITS: occupies no file space
constexpr std::uint16_t kExtendedIndex = 0xFFFF;  // SHN_XINDEX
// Section names are short; a name table far larger than this is not a real one.
constexpr std::uint64_t kMaxNameTableSize = 1 << 20;

using Bytes = std::span<const std::uint8_t>;

// The bytes [offset, offset + length) of the file; none when they leave it.
std::optional<Bytes> Range(Bytes file, std::uint64_t offset, std::uint64_t length) {
  if (offset > file.size() || length > file.size() - offset) return std::nullopt;
  return file.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// Field access in the file's own byte order and word size.
struct ElfLayout {
  bool is64;
  bool bigEndian;

  std::uint64_t field(Bytes bytes, std::size_t at, std::size_t width) const {
    return ReadUnsigned(bytes, at, width, bigEndian);
  }
  std::size_t word() const { return is64 ? 8 : 4; }  // address and offset width
  std::size_t headerSize() const { return is64 ? 64 : 52; }
  std::size_t sectionHeaderSize() const { return is64 ? 64 : 40; }
};

struct SectionHeader {
  std::uint32_t name;
  std::uint32_t type;
  std::uint64_t link;
  std::uint64_t offset;
  std::uint64_t size;
};

SectionHeader DecodeSectionHeader(const ElfLayout& elf, Bytes table, std::size_t at) {
  SectionHeader header{};
  header.name = static_cast<std::uint32_t>(elf.field(table, at, 4));
  header.type = static_cast<std::uint32_t>(elf.field(table, at + 4, 4));
  // After name, type and flags come address, offset, size, link.
  const std::size_t address = at + 8 + elf.word();
  header.offset = elf.field(table, address + elf.word(), elf.word());
  header.size = elf.field(table, address + 2 * elf.word(), elf.word());
  header.link = elf.field(table, address + 3 * elf.word(), 4);
  return header;
}

}  // namespace

std::optional<Bytes> FindElfSection(Bytes file, std::string_view name, std::size_t maxSize) {
  const auto ident = Range(file, 0, kIdentSize);
  if (!ident) return std::nullopt;
  const auto& id = *ident;
  if (id[0] != 0x7F || id[1] != 'E' || id[2] != 'L' || id[3] != 'F') return std::nullopt;
  if (id[4] != kClass32 && id[4] != kClass64) return std::nullopt;
  if (id[5] != kLittleEndian && id[5] != kBigEndian) return std::nullopt;
  const ElfLayout elf{id[4] == kClass64, id[5] == kBigEndian};

  const auto header = Range(file, 0, elf.headerSize());
  if (!header) return std::nullopt;
  // e_shoff follows e_ident, type, machine, version, entry and e_phoff.
  const std::size_t shoffAt = kIdentSize + 8 + 2 * elf.word();
  const std::uint64_t tableOffset = elf.field(*header, shoffAt, elf.word());
  const std::size_t afterFlags = shoffAt + elf.word() + 4;  // e_flags
  const std::uint64_t entrySize = elf.field(*header, afterFlags + 6, 2);
  std::uint64_t count = elf.field(*header, afterFlags + 8, 2);
  std::uint64_t namesIndex = elf.field(*header, afterFlags + 10, 2);
  if (tableOffset == 0 || entrySize < elf.sectionHeaderSize()) return std::nullopt;

  // Files with many sections keep the real count and name-table index in
  // section 0.
  if (count == 0 || namesIndex == kExtendedIndex) {
    const auto first = Range(file, tableOffset, entrySize);
    if (!first) return std::nullopt;
    const SectionHeader zero = DecodeSectionHeader(elf, *first, 0);
    if (count == 0) count = zero.size;
    if (namesIndex == kExtendedIndex) namesIndex = zero.link;
  }
  if (count == 0 || namesIndex >= count) return std::nullopt;
  if (count > std::numeric_limits<std::uint64_t>::max() / entrySize) return std::nullopt;
  const auto table = Range(file, tableOffset, count * entrySize);
  if (!table) return std::nullopt;

  const SectionHeader names =
      DecodeSectionHeader(elf, *table, static_cast<std::size_t>(namesIndex * entrySize));
  if (names.type == kNoBits || names.size > kMaxNameTableSize) return std::nullopt;
  const auto nameTable = Range(file, names.offset, names.size);
  if (!nameTable) return std::nullopt;

  for (std::uint64_t i = 0; i < count; ++i) {
    const SectionHeader section =
        DecodeSectionHeader(elf, *table, static_cast<std::size_t>(i * entrySize));
    if (section.name >= nameTable->size()) continue;
    const std::string_view rest(reinterpret_cast<const char*>(nameTable->data()) + section.name,
                                nameTable->size() - section.name);
    const std::size_t end = rest.find('\0');
    if (end == std::string_view::npos || rest.substr(0, end) != name) continue;
    if (section.type == kNoBits || section.size > maxSize) return std::nullopt;
    return Range(file, section.offset, section.size);
  }
  return std::nullopt;
}

}  // namespace qf
