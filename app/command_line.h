#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qf {

// True for the sixteen picture extensions the program takes, compared
// exactly: ".JPG" passes, ".Jpg" does not.
bool IsAcceptedExtension(std::string_view extension);

// The last character of `text` as UTF-8 (one to four bytes); empty for an
// empty text.
std::string_view LastCharacterOf(std::string_view text);

// The arguments after the program's own path in a whole process command
// line, split by the old rule that shortcuts and Explorer rely on, not the
// C runtime's: every character of code 32 or below separates; a
// double-quoted stretch may hold blanks, its quotes are dropped; there is no
// escape character, so a backslash before a quote is a plain backslash; an
// argument that is empty once its quotes are dropped is skipped.
std::vector<std::u16string> ArgumentsOfCommandLine(std::u16string_view commandLine);

}  // namespace qf
