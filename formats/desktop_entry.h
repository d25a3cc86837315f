#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

// Escapes a value of a desktop entry key: backslash, line ends and tabs,
// and a leading blank that readers would otherwise trim.
std::string EscapeDesktopEntryValue(std::string_view value);

// One argument of an Exec line, in double quotes with the characters that
// stay special inside them escaped, and "%" doubled so that it is not read
// as a field code. Key-value escaping comes on top of this.
// GLib (and so Thunar) looks for the program before undoing "%%", so it
// passes over an entry whose program path holds "%"; other launchers
// follow the rules and run it.
std::string QuoteExecArgument(std::string_view argument);

// What a Send To entry runs and shows.
struct SendToEntry {
  std::string name;                 // "Quadrafit-600-800"
  std::filesystem::path program;    // full path of the program file
  int presetNumber = 1;             // passed as "-<n>"
  std::filesystem::path icon;       // left out when empty
};

// The text of a desktop entry that starts the program with the preset
// argument and the files the file manager hands it, for the picture types
// the program converts.
std::string SendToDesktopEntry(const SendToEntry& entry);

}  // namespace qf
