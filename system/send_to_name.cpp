#include "system/send_to_name.h"

#include "base/path_text.h"
#include "base/utf8.h"

namespace qf {
namespace {

// Separators of either system, the Windows stream marker ':', the other
// characters Windows file names cannot hold, and control characters
// (NUL and line ends among them).
bool IsForbiddenCharacter(unsigned char c) {
  constexpr std::string_view kForbidden = "/\\:*?\"<>|";
  return c < 0x20 || c == 0x7F || kForbidden.find(c) != std::string_view::npos;
}

// The one check that guards both creating and deleting a shortcut. The
// name starts with "Quadrafit-", so it is never "." or ".." itself; ".."
// anywhere is refused all the same, as no size text needs it.
bool IsSafeShortcutName(std::string_view name) {
  if (name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    if (IsForbiddenCharacter(static_cast<unsigned char>(c))) return false;
  }
  return IsValidUtf8(name);
}

}  // namespace

std::optional<std::string> SendToShortcutName(const std::string& heightText,
                                              const std::string& widthText) {
  std::string name = "Quadrafit-" + heightText + "-" + widthText;
  if (!IsSafeShortcutName(name)) return std::nullopt;
  return name;
}

std::optional<std::filesystem::path> SendToShortcutPath(
    const std::string& folder, const std::string& heightText,
    const std::string& widthText, std::string_view extension) {
  const std::filesystem::path folderPath = PathFromUtf8(folder);
  // An empty folder would put the file at the root of the file system or,
  // on Windows, of the current drive; a shortcut never goes into a root.
  if (!folderPath.is_absolute() || folderPath.relative_path().empty()) return std::nullopt;
  const auto name = SendToShortcutName(heightText, widthText);
  if (!name) return std::nullopt;
  return folderPath / PathFromUtf8(*name + std::string(extension));
}

}  // namespace qf
