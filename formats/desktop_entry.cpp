#include "formats/desktop_entry.h"

#include "base/path_text.h"

namespace qf {
namespace {

// GLib looks for an Exec line's program before it undoes "%%", so it
// passes over an entry whose program path holds "%". env is found
// instead, and gets the path with "%%" undone as its argument.
constexpr std::string_view kProgramFinder = "/usr/bin/env ";

// The Exec value that starts `program` with `arguments` (already quoted).
std::string ExecValue(const std::filesystem::path& program, std::string_view arguments) {
  const std::string path = Utf8Of(program);
  const bool hidesProgram = path.find('%') != std::string::npos;
  std::string exec = hidesProgram ? std::string(kProgramFinder) : std::string();
  exec += QuoteExecArgument(path);
  if (!arguments.empty()) (exec += ' ') += arguments;
  return exec;
}

std::string IconKey(const SendToEntry& entry) {
  return entry.icon.empty() ? std::string() : KeyLine("Icon", Utf8Of(entry.icon));
}

}  // namespace

const std::string_view kPictureMimeTypes =
    "image/gif;image/png;image/jpeg;image/bmp;image/x-ms-bmp;"
    "image/tiff;image/vnd.microsoft.icon;image/x-icon;";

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

std::string KeyLine(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + EscapeDesktopEntryValue(value) + "\n";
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

std::string SendToExecLine(const SendToEntry& entry) {
  return QuoteExecArgument(Utf8Of(entry.program)) + " " + PresetArgument(entry) + " %F";
}

std::string SendToDesktopEntry(const SendToEntry& entry) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n" +
         KeyLine("Name", entry.name) +
         KeyLine("Exec", ExecValue(entry.program, PresetArgument(entry) + " %F")) +
         KeyLine("Path", Utf8Of(entry.program.parent_path())) + IconKey(entry) +
         KeyLine("MimeType", kPictureMimeTypes) + "Terminal=false\n";
}

std::string ApplicationMenuEntry(const std::filesystem::path& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=Quadrafit\n"
         "Comment=Fit pictures into JPEG copies of one fixed size\n" +
         KeyLine("Exec", ExecValue(program, {})) +
         "Icon=quadrafit\n"
         "Terminal=false\n"
         "Categories=Graphics;2DGraphics;RasterGraphics;\n";
}

std::string SendToServiceMenu(const SendToEntry& entry) {
  // ServiceTypes for KDE Frameworks 5, MimeType alone for 6.
  return "[Desktop Entry]\n"
         "Type=Service\n"
         "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n" +
         KeyLine("MimeType", kPictureMimeTypes) +
         "Actions=convert;\n"
         "\n"
         "[Desktop Action convert]\n" +
         KeyLine("Name", entry.name) + IconKey(entry) + KeyLine("Exec", SendToExecLine(entry));
}

}  // namespace qf
