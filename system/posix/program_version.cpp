#include "system/program_version.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "formats/elf_section.h"
#include "formats/version_block.h"
#include "formats/version_query.h"

namespace qf {
namespace {

// A version block is at most what its 16-bit length field can say.
constexpr std::size_t kMaxBlockSize = 0xFFFF;

std::optional<std::vector<std::uint8_t>> ReadBlock(const std::filesystem::path& programFile) {
  auto section = ReadElfSection(programFile, kVersionSectionName, kMaxBlockSize);
  if (!section) return std::nullopt;
  const std::size_t length = VersionBlockLength(*section);
  if (length == 0) return std::nullopt;
  section->resize(length);
  return section;
}

}  // namespace

std::uint32_t VersionInfoSize(const std::filesystem::path& programFile) {
  const auto block = ReadBlock(programFile);
  return block ? static_cast<std::uint32_t>(block->size()) : 0;
}

bool ReadVersionInfo(const std::filesystem::path& programFile, std::span<std::uint8_t> buffer) {
  const auto block = ReadBlock(programFile);
  if (!block) return false;
  std::copy_n(block->begin(), std::min(block->size(), buffer.size()), buffer.begin());
  return true;
}

}  // namespace qf
