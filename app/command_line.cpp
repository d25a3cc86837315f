#include "app/command_line.h"

#include <algorithm>
#include <array>

#include "base/utf8.h"

namespace qf {
namespace {

constexpr std::array<std::string_view, 16> kAcceptedExtensions = {
    ".gif", ".GIF", ".png", ".PNG", ".jpg", ".JPG", ".jpeg", ".JPEG",
    ".bmp", ".BMP", ".tif", ".TIF", ".tiff", ".TIFF", ".ico", ".ICO"};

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

}  // namespace qf
