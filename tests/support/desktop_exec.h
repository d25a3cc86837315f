#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qf::test {

// The keys of a desktop entry's [Desktop Entry] group, values unescaped.
// Records a test failure for anything that is not well formed.
std::map<std::string, std::string> ReadDesktopEntry(std::string_view text);

// The command line that a launcher runs for an Exec value (already
// unescaped) when it hands over `files`: quoting and field codes undone
// as the Desktop Entry rules say. Records a test failure for anything
// those rules do not allow.
std::vector<std::string> ExpandExec(std::string_view exec,
                                    const std::vector<std::string>& files);

}  // namespace qf::test
