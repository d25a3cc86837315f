#pragma once

#include <string>
#include <string_view>

#include "formats/send_to_entry.h"

namespace qf {

// `word` as one POSIX shell word: in single quotes, each quote inside
// closed, escaped and reopened, so that nothing in it is expanded.
std::string QuoteShellWord(std::string_view word);

// An sh script that runs the program with the preset argument and the
// script's own arguments, as file manager scripts (Nautilus, Caja) are
// run: the selected files as arguments, relative to the current folder.
std::string SendToShellScript(const SendToEntry& entry);

}  // namespace qf
