#include "system/send_to_shortcuts.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "formats/desktop_entry.h"
#include "system/files.h"
#include "system/atomic_file.h"
#include "system/program_file.h"
#include "system/send_to_name.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEntryExtension = ".desktop";

// The program icon, when the build has put one beside the program.
constexpr std::string_view kIconFileName = "quadrafit.svg";

// A folder or file marked read-only is left alone, as on Windows, where
// neither saving a link over it nor deleting it succeeds.
bool MayChange(const fs::path& file) {
  return !IsWriteProtected(file.parent_path()) && !IsWriteProtected(file);
}

// $XDG_DATA_HOME, or ~/.local/share; a relative setting is ignored, as
// the base directory rules ask.
fs::path DataHome() {
  if (const char* dataHome = std::getenv("XDG_DATA_HOME")) {
    if (fs::path(dataHome).is_absolute()) return dataHome;
  }
  if (const char* home = std::getenv("HOME")) {
    if (fs::path(home).is_absolute()) return fs::path(home) / ".local/share";
  }
  return {};
}

}  // namespace

std::string SendToFolder() {
  const fs::path dataHome = DataHome();
  if (dataHome.empty()) return {};
  const fs::path folder = dataHome / "Thunar" / "sendto";
  // A fresh account has no such folder yet; creating the entry then fails
  // quietly if this does.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder.string();
}

void CreateSendToShortcut(int presetNumber, const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText) {
  const auto path =
      SendToShortcutPath(folder, heightText, widthText, kEntryExtension);
  if (!path || !MayChange(*path)) return;
  SendToEntry entry;
  entry.name = path->stem().string();
  entry.program = ProgramFilePath();
  entry.presetNumber = presetNumber;
  const fs::path icon = entry.program.parent_path() / kIconFileName;
  std::error_code ignored;
  if (fs::is_regular_file(icon, ignored)) entry.icon = icon;
  // Like the shell's own shortcuts, a failed write is not reported.
  RenameNewFileOver(*path, SendToDesktopEntry(entry));
}

void DeleteSendToShortcut(const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText) {
  const auto path =
      SendToShortcutPath(folder, heightText, widthText, kEntryExtension);
  // unlink removes a file or a link, never a folder of that name.
  if (path && MayChange(*path)) ::unlink(path->c_str());
}

}  // namespace qf
