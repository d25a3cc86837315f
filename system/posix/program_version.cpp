#include "system/program_version.h"

#include <utility>

#include "formats/elf_section.h"
#include "formats/version_block.h"
#include "formats/version_query.h"

namespace qf {
namespace {

// A version block is at most what its 16-bit length field can say.
constexpr std::size_t kMaxBlockSize = 0xFFFF;

}  // namespace

std::vector<std::uint8_t> ReadVersionBlock(const std::filesystem::path& programFile) {
  auto section = ReadElfSection(programFile, kVersionSectionName, kMaxBlockSize);
  if (!section) return {};
  section->resize(VersionBlockLength(*section));
  return std::move(*section);
}

}  // namespace qf
