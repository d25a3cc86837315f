#include "presets/send_to_name.h"

namespace qf {
namespace {

// Length of the UTF-8 sequence starting at `text[at]`, 0 when it is not
// a well-formed one (overlong forms and surrogates included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the 2nd byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// Separators of either system, the Windows stream marker ':', the other
// characters Windows file names cannot hold, and control characters
// (NUL and line ends among them).
bool IsForbiddenCharacter(unsigned char c) {
  constexpr std::string_view kForbidden = "/\\:*?\"<>|";
  return c < 0x20 || c == 0x7F || kForbidden.find(c) != std::string_view::npos;
}

// The one check that guards both creating and deleting a shortcut. The
// name starts with "Quadrafit-", so it is never "." or ".." itself; ".."
// anywhere is refused all the same, as no size text needs it.
bool IsSafeShortcutName(std::string_view name) {
  if (name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    if (IsForbiddenCharacter(static_cast<unsigned char>(c))) return false;
  }
  return IsValidUtf8(name);
}

}  // namespace

std::optional<std::string> SendToShortcutName(const std::string& heightText,
                                              const std::string& widthText) {
  std::string name = "Quadrafit-" + heightText + "-" + widthText;
  if (!IsSafeShortcutName(name)) return std::nullopt;
  return name;
}

std::optional<std::filesystem::path> SendToShortcutPath(
    const std::string& folder, const std::string& heightText,
    const std::string& widthText, std::string_view extension) {
  const std::filesystem::path folderPath(folder);
  // An empty folder would put the file at the root of the file system.
  if (!folderPath.is_absolute()) return std::nullopt;
  const auto name = SendToShortcutName(heightText, widthText);
  if (!name) return std::nullopt;
  return folderPath / (*name + std::string(extension));
}

}  // namespace qf
