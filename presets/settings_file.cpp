#include "presets/settings_file.h"

// Placeholder until the settings file lands.
namespace qf {
std::filesystem::path SettingsFilePath() { return "QF.ini"; }
bool LoadPresets(PresetTable&, const std::filesystem::path&) { return false; }
void SavePresets(const PresetTable&, const std::filesystem::path&) {}
}  // namespace qf
