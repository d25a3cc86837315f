#include "formats/desktop_entry.h"

#include "base/path_text.h"

namespace qf {

std::string EscapeDesktopEntryValue(std::string_view value) {
  std::string escaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    switch (const char c = value[i]) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '\t': escaped += "\\t"; break;
      case ' ': escaped += i == 0 ? "\\s" : " "; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return quoted + '"';
}

std::string SendToDesktopEntry(const SendToEntry& entry) {
  const std::string exec = QuoteExecArgument(Utf8Of(entry.program)) + " -" +
                           std::to_string(entry.presetNumber) + " %F";
  std::string text =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n"
      "Name=" + EscapeDesktopEntryValue(entry.name) + "\n"
      "Exec=" + EscapeDesktopEntryValue(exec) + "\n"
      "Path=" + EscapeDesktopEntryValue(Utf8Of(entry.program.parent_path())) + "\n";
  if (!entry.icon.empty()) {
    text += "Icon=" + EscapeDesktopEntryValue(Utf8Of(entry.icon)) + "\n";
  }
  text +=
      "MimeType=image/gif;image/png;image/jpeg;image/bmp;image/x-ms-bmp;"
      "image/tiff;image/vnd.microsoft.icon;image/x-icon;\n"
      "Terminal=false\n";
  return text;
}

}  // namespace qf
