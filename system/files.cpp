#include "system/files.h"

#include "base/app_error.h"
#include "base/path_text.h"

namespace qf {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string FullPathText(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(path, ignored);
  if (full.empty()) full = path;
  return Utf8Of(full.lexically_normal());
}

void RefuseToReplaceSource(const std::filesystem::path& output,
                           const std::filesystem::path& source) {
  if (IsSameFile(output, source)) throw AppError(OutputIsSourceMessage(FullPathText(output)));
}

}  // namespace qf
