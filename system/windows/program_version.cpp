#include "system/program_version.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace qf {

std::uint32_t VersionInfoSize(const std::filesystem::path& programFile) {
  DWORD ignored = 0;
  return ::GetFileVersionInfoSizeW(programFile.c_str(), &ignored);
}

bool ReadVersionInfo(const std::filesystem::path& programFile, std::span<std::uint8_t> buffer) {
  // The whole block first: the system asks for room for all of it.
  const std::uint32_t size = VersionInfoSize(programFile);
  if (size == 0) return false;
  std::vector<std::uint8_t> block(size);
  if (!::GetFileVersionInfoW(programFile.c_str(), 0, size, block.data())) return false;
  std::copy_n(block.begin(), std::min(block.size(), buffer.size()), buffer.begin());
  return true;
}

}  // namespace qf
