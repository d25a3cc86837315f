#include "system/temporary_name.h"

#include <atomic>
#include <limits>
#include <string>
#include <string_view>

#include "system/files.h"
#include "system/process.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using NativeText = std::basic_string_view<fs::path::value_type>;

fs::path TemporaryPrefix(const fs::path& file) {
  fs::path prefix(".");
  prefix += file.filename();
  prefix += ".tmp-";
  return prefix;
}

// A decimal number without leading zeros (0 itself aside) that fits 32
// bits, at the start of `text`, which it then leaves behind.
std::optional<std::uint32_t> TakeNumber(NativeText& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > 10 || (digits > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) value = value * 10 + std::uint64_t(text[i] - '0');
  if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  text.remove_prefix(digits);
  return std::uint32_t(value);
}

}  // namespace

fs::path TemporaryPath(const fs::path& file, std::uint32_t processId, std::uint32_t number) {
  fs::path name = TemporaryPrefix(file);
  name += std::to_string(processId) + "-" + std::to_string(number);
  return FolderOf(file) / name;
}

fs::path NextTemporaryPath(const fs::path& file) {
  static std::atomic<std::uint32_t> counter{0};
  return TemporaryPath(file, CurrentProcessId(), counter++);
}

std::optional<std::uint32_t> TemporaryWriter(const fs::path& file, const fs::path& name) {
  const fs::path prefix = TemporaryPrefix(file);
  NativeText text = name.native();
  if (!text.starts_with(prefix.native())) return std::nullopt;
  text.remove_prefix(prefix.native().size());
  const auto processId = TakeNumber(text);
  if (!processId || *processId == 0 || text.empty() || text[0] != '-') return std::nullopt;
  text.remove_prefix(1);
  if (!TakeNumber(text) || !text.empty()) return std::nullopt;
  return processId;
}

void RemoveStaleTemporaries(const fs::path& file) {
  const fs::path folder = FolderOf(file);
  // Only files: a folder or link of that name was not made by a save.
  for (const fs::path& name : RegularFilesIn(folder)) {
    const auto writer = TemporaryWriter(file, name);
    if (writer && !IsProcessRunning(*writer)) RemoveFile(folder / name);
  }
}

}  // namespace qf
