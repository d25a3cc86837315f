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

// For the calls that take only paths of the usual form within MAX_PATH
// (shell links, loading a program file's resources): `path` as it is when
// short enough, else by its short (8.3) name where the volume keeps those,
// else as it is, for the call to refuse.
std::wstring UsualLengthPath(const std::filesystem::path& path);

}  // namespace qf
