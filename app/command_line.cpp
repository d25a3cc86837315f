#include "app/command_line.h"

#include <algorithm>
#include <array>

#include "base/utf8.h"

namespace qf {
namespace {

constexpr std::array<std::string_view, 16> kAcceptedExtensions = {
    ".gif", ".GIF", ".png", ".PNG", ".jpg", ".JPG", ".jpeg", ".JPEG",
    ".bmp", ".BMP", ".tif", ".TIF", ".tiff", ".TIFF", ".ico", ".ICO"};

constexpr bool Separates(char16_t c) { return c <= u' '; }

}  // namespace

bool IsAcceptedExtension(std::string_view extension) {
  return std::find(kAcceptedExtensions.begin(), kAcceptedExtensions.end(), extension) !=
         kAcceptedExtensions.end();
}

std::string_view LastCharacterOf(std::string_view text) {
  if (text.empty()) return {};
  // Step back over at most three continuation bytes to the lead byte.
  std::size_t start = text.size() - 1;
  for (int back = 0; back < 3 && start > 0 && IsUtf8Continuation(text[start]); ++back) --start;
  return text.substr(start);
}

std::vector<std::u16string> ArgumentsOfCommandLine(std::u16string_view commandLine) {
  std::vector<std::u16string> tokens;
  std::size_t at = 0;
  while (at < commandLine.size()) {
    std::u16string token;
    bool quoted = false;
    for (; at < commandLine.size() && (quoted || !Separates(commandLine[at])); ++at) {
      if (commandLine[at] == u'"') {
        quoted = !quoted;
      } else {
        token.push_back(commandLine[at]);
      }
    }
    ++at;  // the separator, or nothing at the end
    if (!token.empty()) tokens.push_back(std::move(token));
  }
  // The first is the program's own path.
  if (!tokens.empty()) tokens.erase(tokens.begin());
  return tokens;
}

}  // namespace qf
