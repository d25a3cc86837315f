#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "formats/send_to_entry.h"

namespace qf {

// Escapes a value of a desktop entry key (or of any GLib key file): backslash,
// line ends and tabs, and a leading blank that readers would otherwise trim.
std::string EscapeDesktopEntryValue(std::string_view value);

// "key=value" with the value escaped, and a line end.
std::string KeyLine(std::string_view key, std::string_view value);

// One argument of an Exec line, in double quotes with the characters that
// stay special inside them escaped, and "%" doubled so that it is not read
// as a field code. Key-value escaping comes on top of this.
std::string QuoteExecArgument(std::string_view argument);

// `"<program>" -<n> %F`: the program with the preset argument and the
// selected files, as Exec lines of desktop entries and Nemo actions say it.
std::string SendToExecLine(const SendToEntry& entry);

// The MIME types of the pictures the program converts, with their common
// aliases, as a desktop entry list ("image/gif;...;").
extern const std::string_view kPictureMimeTypes;

// The text of a desktop entry that starts the program with the preset
// argument and the files the file manager hands it (Thunar's Send To).
std::string SendToDesktopEntry(const SendToEntry& entry);

// The application menu's entry for the program installed at `program`: it
// opens the settings window, with the icon theme's "quadrafit" icon.
std::string ApplicationMenuEntry(const std::filesystem::path& program);

// The text of a Dolphin service menu offering the same command for the
// picture types.
std::string SendToServiceMenu(const SendToEntry& entry);

}  // namespace qf
