#include "tests/support/folder_snapshot.h"

#include "base/path_text.h"
#include "tests/support/temp_dir.h"

namespace qf::test {

std::map<std::filesystem::path, std::string> FolderSnapshot(
    const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<fs::path, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      entries[entry.path()] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(status)) {
      entries[entry.path()] = "<folder>";
    } else {
      entries[entry.path()] = ReadBytes(entry.path());
    }
  }
  return entries;
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(Utf8Of(entry.path().filename()));
  }
  return names;
}

}  // namespace qf::test
