#include "system/send_to_shortcuts.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "formats/desktop_entry.h"
#include "formats/nemo_action.h"
#include "formats/shell_script.h"
#include "system/atomic_file.h"
#include "system/files.h"
#include "system/program_file.h"
#include "system/send_to_name.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// One file manager's place for "send these files to a program".
struct Place {
  std::string_view program;  // the file manager, looked for on PATH
  fs::path folder;
  std::string_view extension;
  std::string (*text)(const SendToEntry&);
  bool executable;
};

// The program icon, when the build has put one beside the program.
constexpr std::string_view kIconFileName = "quadrafit.svg";

// A folder or file marked read-only is left alone, as on Windows, where
// neither saving a link over it nor deleting it succeeds.
bool MayChange(const fs::path& file) {
  return !IsWriteProtected(file.parent_path()) && !IsWriteProtected(file);
}

// $<variable>, or <home>/<belowHome>; a relative setting is ignored, as the
// base directory rules ask. Empty when neither is known.
fs::path BaseFolder(const char* variable, std::string_view belowHome) {
  if (const char* base = std::getenv(variable)) {
    if (fs::path(base).is_absolute()) return base;
  }
  if (const char* home = std::getenv("HOME")) {
    if (fs::path(home).is_absolute()) return fs::path(home) / belowHome;
  }
  return {};
}

bool IsOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view folders = path;
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const fs::path folder(folders.substr(0, colon));
    folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    // An empty or relative entry means a folder that depends on where we are.
    if (!folder.is_absolute()) continue;
    const fs::path file = folder / program;
    std::error_code ignored;
    if (fs::is_regular_file(file, ignored) && ::access(file.c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Thunar, Nautilus, Dolphin and Nemo keep their places in the data folder,
// Caja in the config folder.
std::vector<Place> Places(const fs::path& dataHome) {
  std::vector<Place> places = {
      {"thunar", dataHome / "Thunar/sendto", ".desktop", SendToDesktopEntry, false},
      {"nautilus", dataHome / "nautilus/scripts", "", SendToShellScript, true},
      {"dolphin", dataHome / "kio/servicemenus", ".desktop", SendToServiceMenu, true},
      {"nemo", dataHome / "nemo/actions", ".nemo_action", SendToNemoAction, false},
  };
  const fs::path configHome = BaseFolder("XDG_CONFIG_HOME", ".config");
  if (!configHome.empty()) {
    places.push_back({"caja", configHome / "caja/scripts", "", SendToShellScript, true});
  }
  return places;
}

SendToEntry EntryFor(const std::string& name, int presetNumber) {
  SendToEntry entry{name, ProgramFilePath(), presetNumber, {}};
  const fs::path icon = entry.program.parent_path() / kIconFileName;
  std::error_code ignored;
  if (fs::is_regular_file(icon, ignored)) entry.icon = icon;
  return entry;
}

}  // namespace

std::string SendToFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share").string(); }

void CreateSendToShortcut(int presetNumber, const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText) {
  // A refused name or folder creates nothing in any place.
  const auto name = SendToShortcutName(heightText, widthText);
  if (!name || !fs::path(folder).is_absolute()) return;
  const SendToEntry entry = EntryFor(*name, presetNumber);
  for (const Place& place : Places(folder)) {
    std::error_code ignored;
    if (!IsOnPath(place.program) && !fs::is_directory(place.folder, ignored)) continue;
    // A fresh account has no such folder yet; the write fails quietly if
    // this does.
    fs::create_directories(place.folder, ignored);
    const auto path = SendToShortcutPath(place.folder.string(), heightText, widthText, place.extension);
    if (!path || !MayChange(*path)) continue;
    // Like the shell's own shortcuts, a failed write is not reported.
    RenameNewFileOver(*path, place.text(entry), place.executable);
  }
}

void DeleteSendToShortcut(const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText) {
  if (!fs::path(folder).is_absolute()) return;
  for (const Place& place : Places(folder)) {
    const auto path = SendToShortcutPath(place.folder.string(), heightText, widthText, place.extension);
    // unlink removes a file or a link, never a folder of that name.
    if (path && MayChange(*path)) ::unlink(path->c_str());
  }
}

}  // namespace qf
