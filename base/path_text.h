#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

// Characters that end the folder part of a path given as text: "\" and the
// drive colon on Windows, as its shell passes paths; "/" elsewhere.
#ifdef _WIN32
inline constexpr std::string_view kFolderSeparators = "\\:";
#else
inline constexpr std::string_view kFolderSeparators = "/";
#endif

// The part after the last separator; the whole text when it has none.
std::string_view FileNameOf(std::string_view path);

// The part from the last "." to the end, dot included, when no separator
// follows that dot; empty otherwise.
std::string_view ExtensionOf(std::string_view path);

// A path from UTF-8 text, and back. Paths meet text only through these:
// std::filesystem reads a plain std::string in the system's narrow encoding,
// which on Windows is not UTF-8, so Japanese names would be garbled.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace qf
