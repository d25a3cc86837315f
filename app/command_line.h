#pragma once

#include <string>
#include <string_view>

namespace qf {

// True for the sixteen picture extensions the program takes, compared
// exactly: ".JPG" passes, ".Jpg" does not.
bool IsAcceptedExtension(std::string_view extension);

// The last character of `text` as UTF-8 (one to four bytes); empty for an
// empty text.
std::string_view LastCharacterOf(std::string_view text);

}  // namespace qf
