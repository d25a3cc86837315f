#pragma once

#include <filesystem>

#include "presets/preset_table.h"

namespace qf {

// QF.ini in the program file's own folder.
std::filesystem::path SettingsFilePath();

// Reads the six presets when a settings file is there and returns true;
// otherwise leaves the table as it is and returns false. Never fails: what
// cannot be read gives the defaults.
bool ReadPresets(PresetTable& table, const std::filesystem::path& file = SettingsFilePath());

// As ReadPresets, and where no settings file is there it writes the
// first-run stub. Throws AppError when the stub cannot be written.
bool LoadPresets(PresetTable& table,
                 const std::filesystem::path& file = SettingsFilePath());

// Writes the 24 keys of the six presets. Throws AppError
// ("<path> に書き込めません") at the first write that fails.
void SavePresets(const PresetTable& table,
                 const std::filesystem::path& file = SettingsFilePath());

}  // namespace qf
