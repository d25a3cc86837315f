#include "ui/version_label.h"

#include <cstdint>
#include <vector>

#include "formats/version_query.h"
#include "system/program_version.h"

namespace qf {

VersionLabel ReadVersionLabel(const std::filesystem::path& programFile) {
  const std::vector<std::uint8_t> block = ReadVersionBlock(programFile);
  if (block.empty()) return {true, u"No Ver Info"};
  const auto translation = FirstTranslation(FindVersionValue(block, "\\VarFileInfo\\Translation"));
  if (!translation) return {false, std::nullopt};
  const VersionValue fileVersion = FindVersionValue(
      block, "\\StringFileInfo\\" + StringTableKey(*translation) + "\\FileVersion");
  if (fileVersion.length == 0) return {true, std::nullopt};
  return {true, VersionText(fileVersion)};
}

}  // namespace qf
