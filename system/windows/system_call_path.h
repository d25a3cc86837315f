#pragma once

#include <filesystem>
#include <string>

namespace qf {

// The text every Windows file call of the program is given for `path`, so
// that files work at any length (base/extended_path.h): a path that is not
// full ("photo.png", "\photo.png", "C:photo.png") is first made full
// against the current folder and drive (GetFullPathNameW); then a full
// path of 260 characters or more takes the extended form ("\\?\C:\...",
// "\\?\UNC\server\share\..."), tidied, and a shorter one stays as it is.
// Messages keep naming `path` as given; this form is for the system only.
std::wstring SystemCallPath(const std::filesystem::path& path);

}  // namespace qf
