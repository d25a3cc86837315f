#include "formats/nemo_action.h"

#include "base/path_text.h"
#include "formats/desktop_entry.h"

namespace qf {

std::string NemoActionLabel(std::string_view label) {
  std::string escaped;
  for (const char c : label) {
    escaped += c;
    if (c == '%' || c == '_') escaped += c;
  }
  return escaped;
}

std::string SendToNemoAction(const SendToEntry& entry) {
  // Nemo's Exec shares the desktop entry's quoting: its tokens include
  // "%%" for "%", and GLib reads the rest with the same double quotes.
  std::string text = "[Nemo Action]\nActive=true\n" +
                     KeyLine("Name", NemoActionLabel(entry.name)) +
                     KeyLine("Exec", SendToExecLine(entry));
  if (!entry.icon.empty()) text += KeyLine("Icon-Name", Utf8Of(entry.icon));
  text +=
      "Selection=notnone\n"
      "Extensions=gif;png;jpg;jpeg;bmp;tif;tiff;ico;\n"
      "Quote=double\n";
  return text;
}

}  // namespace qf
