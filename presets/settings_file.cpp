#include "presets/settings_file.h"

#include <string>
#include <string_view>

#include "base/app_error.h"
#include "base/messages.h"
#include "system/atomic_file.h"
#include "system/files.h"
#include "system/private_profile.h"
#include "system/profile_file.h"
#include "system/program_file.h"
#include "system/system_error.h"
#include "system/temporary_name.h"
#include "presets/whole_number.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Both lines stand before any section, so reads skip them and saves keep them.
constexpr std::string_view kFirstRunStub = "Quadrafit\r\nSet up Files\r\n";

Preset ReadPreset(const ProfileDocument& document, int n) {
  const std::string section = std::to_string(n);
  auto text = [&](const char* key, const char* fallback) {
    return document.value(section, key).value_or(fallback);
  };
  Preset preset;
  preset.shortcutOn = WholeNumberOr(text("power", ""), 0) != 0;
  preset.heightText = text("H", "000");
  preset.widthText = text("W", "000");
  preset.colorIndex = ClampColorIndex(WholeNumberOr(text("Color", ""), 1));
  return preset;
}

}  // namespace

fs::path SettingsFilePath() { return ProgramFilePath().parent_path() / "QF.ini"; }

bool ReadPresets(PresetTable& table, const fs::path& file) {
  if (!IsFileNotFolder(file)) return false;
  std::error_code error;
  const ProfileDocument document = LoadProfileFile(file, error);
  for (int n = 1; n <= kPresetCount; ++n) table.setPreset(n, ReadPreset(document, n));
  return true;
}

bool LoadPresets(PresetTable& table, const fs::path& file) {
  // A save cut short by a crash or a kill leaves its temporary behind.
  RemoveStaleTemporaries(file);
  if (ReadPresets(table, file)) return true;
  if (auto failure = ReplaceFileContents(file, kFirstRunStub)) {
    throw AppError(CannotCreateSettingsMessage(FullPathText(file), SystemErrorText(failure.value())));
  }
  return false;
}

std::vector<ProfileValue> PresetValues(const PresetTable& table) {
  std::vector<ProfileValue> values;
  for (int n = 1; n <= kPresetCount; ++n) {
    const Preset preset = table.preset(n);
    const std::string section = std::to_string(n);
    values.push_back({section, "Power", preset.shortcutOn ? "1" : "0"});
    values.push_back({section, "H", preset.heightText});
    values.push_back({section, "W", preset.widthText});
    values.push_back({section, "Color", std::to_string(preset.colorIndex)});
  }
  return values;
}

void SavePresets(const PresetTable& table, const fs::path& file) {
  if (SaveProfileValues(file, PresetValues(table))) {
    throw AppError(CannotWriteSettingsMessage(FullPathText(file)));
  }
}

}  // namespace qf
