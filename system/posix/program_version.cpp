#include "system/program_version.h"

#include "formats/elf_section.h"
#include "formats/version_block.h"
#include "formats/version_query.h"
#include "system/files.h"

namespace qf {
namespace {

// A version block is at most what its 16-bit length field can say.
constexpr std::size_t kMaxBlockSize = 0xFFFF;
// Far beyond any build of the program, sanitizers included.
constexpr std::uint64_t kMaxProgramBytes = std::uint64_t{1} << 30;

}  // namespace

std::vector<std::uint8_t> ReadVersionBlock(const std::filesystem::path& programFile) {
  PixelBytes file;
  if (ReadRegularFile(programFile, file, kMaxProgramBytes)) return {};
  const auto section = FindElfSection(file, kVersionSectionName, kMaxBlockSize);
  if (!section) return {};
  return {section->begin(), section->begin() + VersionBlockLength(*section)};
}

}  // namespace qf
