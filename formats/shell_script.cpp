#include "formats/shell_script.h"

#include "base/path_text.h"

namespace qf {

std::string QuoteShellWord(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string SendToShellScript(const SendToEntry& entry) {
  // exec: the file manager sees the program itself end, not a shell.
  return "#!/bin/sh\n"
         "# Quadrafit: converts the selected pictures.\n"
         "exec " + QuoteShellWord(Utf8Of(entry.program)) + " " +
         PresetArgument(entry) + " \"$@\"\n";
}

}  // namespace qf
