#pragma once

#include <string>
#include <string_view>

namespace qf {

// The parts of a file argument that the batch run looks at. "/" separates
// folders here, where Windows uses "\" and ":".

// The part after the last "/"; the whole argument when it has none.
std::string_view FileNameOf(std::string_view argument);

// The part from the last "." to the end, dot included, when no "/" follows
// that dot; empty otherwise.
std::string_view ExtensionOf(std::string_view argument);

// True for the sixteen picture extensions the program takes, compared
// exactly: ".JPG" passes, ".Jpg" does not.
bool IsAcceptedExtension(std::string_view extension);

// The last character of `text` as UTF-8 (one to four bytes); empty for an
// empty text.
std::string_view LastCharacterOf(std::string_view text);

}  // namespace qf
