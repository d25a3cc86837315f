#include "system/atomic_file.h"

#include <windows.h>

#include "system/windows/temporary_file.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

std::error_code SystemError(DWORD code) { return {static_cast<int>(code), std::system_category()}; }

std::error_code WriteAndMove(const fs::path& target, std::string_view bytes, DWORD attributes,
                             SystemCalls& calls) {
  TemporaryFile temporary(target, attributes, calls);
  if (const DWORD error = temporary.writeAllAndClose(bytes)) return SystemError(error);
  if (const DWORD error = temporary.moveOver()) return SystemError(error);
  return {};
}

}  // namespace

// Windows runs a file by its name's extension, not by a mode bit: nothing
// to set for `executable`.
std::error_code RenameNewFileOver(const fs::path& target, std::string_view bytes, bool) {
  return WriteAndMove(target, bytes, FILE_ATTRIBUTE_NORMAL, DirectCalls());
}

std::error_code ReplaceFileContents(const fs::path& path, std::string_view bytes,
                                    SystemCalls& calls) {
  SaveTarget target;
  if (const DWORD error = FindSaveTarget(path, target)) return SystemError(error);
  return WriteAndMove(target.file, bytes, target.attributes, calls);
}

}  // namespace qf
