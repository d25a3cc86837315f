#pragma once

#include <string_view>

namespace qf {

// Characters that end the folder part of a path given as text. The Windows
// edition uses "\\:"; here only "/" separates folders.
inline constexpr std::string_view kFolderSeparators = "/";

// The part after the last separator; the whole text when it has none.
std::string_view FileNameOf(std::string_view path);

// The part from the last "." to the end, dot included, when no separator
// follows that dot; empty otherwise.
std::string_view ExtensionOf(std::string_view path);

}  // namespace qf
