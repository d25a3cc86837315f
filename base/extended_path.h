#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qf {

// Windows paths as its file calls take them, written as plain text work so
// that both editions test it. Texts are UTF-16, as those calls read them.

// Paths of this many units or more are refused by the classic file calls:
// MAX_PATH holds 259 and the terminating NUL.
inline constexpr std::size_t kClassicPathLimit = 260;

// True for a path that names its drive or share from the root, with either
// separator: "C:\...", "\\server\share\...", or a path in the system's own
// namespaces ("\\?\...", "\\.\..."). Anything else ("photo.png", "\photo.png",
// "C:photo.png") depends on the current folder or drive.
bool IsFullWindowsPath(std::u16string_view path);

// The form in which the file calls take the full path `fullPath` (see
// IsFullWindowsPath) at any length:
// - shorter than kClassicPathLimit, or already in the system's namespaces
//   ("\\?\", "\\.\"): unchanged, so that the system reads it as it always
//   has (device names such as NUL, trailing dots and blanks dropped);
// - otherwise extended: "/" becomes "\", repeated separators and "." go,
//   ".." takes away the name before it but never the drive or the share,
//   and "\\?\" stands before a drive path, "\\?\UNC\" in place of the "\\"
//   of a share ("\\server\share\a" becomes "\\?\UNC\server\share\a"). The
//   system takes such a path as it stands, so this is the only place that
//   tidies it.
// A path that is not full comes back unchanged: made full first, it says
// which folder it means.
// Only the system calls see the result: messages name paths as given.
std::u16string ExtendedLengthPath(std::u16string_view fullPath);

// The usual form of an extended drive or share path ("\\?\C:\..." gives
// "C:\...", "\\?\UNC\server\..." gives "\\server\..."), as the system
// may hand one back; any other path unchanged.
std::u16string UsualPath(std::u16string_view path);

}  // namespace qf
