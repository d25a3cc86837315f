#pragma once

#include <filesystem>
#include <vector>

#include "presets/preset_table.h"
#include "system/private_profile.h"

namespace qf {

// QF.ini in the program file's own folder.
std::filesystem::path SettingsFilePath();

// Reads the six presets when a settings file is there and returns true;
// otherwise leaves the table as it is and returns false. Never fails: what
// cannot be read gives the defaults.
bool ReadPresets(PresetTable& table, const std::filesystem::path& file = SettingsFilePath());

// As ReadPresets, and where no settings file is there it writes the
// first-run stub. Throws AppError when the stub cannot be written. First
// removes what saves of the file left behind when their process died
// (RemoveStaleTemporaries).
bool LoadPresets(PresetTable& table,
                 const std::filesystem::path& file = SettingsFilePath());

// The 24 keys of the six presets, in the order they are written: Power, H,
// W and Color of section "1", then of "2" and so on.
std::vector<ProfileValue> PresetValues(const PresetTable& table);

// Writes the 24 keys of the six presets into the file in one replacement
// (SaveProfileValues). Throws AppError ("<path> に書き込めません") when the
// save fails; the file is then as it was.
void SavePresets(const PresetTable& table,
                 const std::filesystem::path& file = SettingsFilePath());

}  // namespace qf
