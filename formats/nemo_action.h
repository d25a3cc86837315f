#pragma once

#include <string>
#include <string_view>

#include "formats/send_to_entry.h"

namespace qf {

// A menu label as Nemo shows it: "%" starts one of its tokens and "_" marks
// a mnemonic, so both are doubled.
std::string NemoActionLabel(std::string_view label);

// The text of a Nemo action that runs the program with the preset argument
// and the selected files, offered for one or more files with the picture
// extensions. Nemo puts each file in double quotes (Quote=double) before
// GLib splits the command line.
std::string SendToNemoAction(const SendToEntry& entry);

}  // namespace qf
