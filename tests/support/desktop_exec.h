#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qf::test {

// The keys of one group of a desktop entry (or of any GLib key file),
// values unescaped. Records a test failure for anything that is not well
// formed.
std::map<std::string, std::string> ReadDesktopEntry(std::string_view text,
                                                    std::string_view group = "Desktop Entry");

// The command line that a launcher runs for an Exec value (already
// unescaped) when it hands over `files`: quoting and field codes undone
// as the Desktop Entry rules say. Records a test failure for anything
// those rules do not allow.
std::vector<std::string> ExpandExec(std::string_view exec,
                                    const std::vector<std::string>& files);

// The command line that Nemo runs for an action's Exec value (already
// unescaped) with Quote=double when it hands over `files`: "%%" and %F
// replaced, each file in double quotes with quotes and backslashes escaped,
// then the line split as GLib's shell parser does. Records a test failure
// for anything else.
std::vector<std::string> ExpandNemoExec(std::string_view exec,
                                        const std::vector<std::string>& files);

}  // namespace qf::test
