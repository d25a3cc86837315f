#include "base/extended_path.h"

#include <vector>

namespace qf {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool HasDriveRoot(std::u16string_view path) {
  return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && IsSeparator(path[2]);
}

bool IsShare(std::u16string_view path) {
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// "\\?\" and "\\.\" exactly as the system spells them: it passes what
// follows on without reading it.
bool IsInSystemNamespace(std::u16string_view path) {
  return path.starts_with(u"\\\\?\\") || path.starts_with(u"\\\\.\\");
}

// The names between the separators of `rest`, with "." and ".." applied;
// the first `fixed` names (a share's server and share) stay whatever
// follows.
std::vector<std::u16string_view> TidiedNames(std::u16string_view rest, std::size_t fixed) {
  std::vector<std::u16string_view> names;
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::u16string_view name = rest.substr(0, end);
    rest.remove_prefix(end == rest.size() ? end : end + 1);
    if (name.empty() || name == u".") continue;
    if (name == u".." && names.size() >= fixed) {
      if (names.size() > fixed) names.pop_back();
      continue;
    }
    names.push_back(name);
  }
  return names;
}

}  // namespace

bool IsFullWindowsPath(std::u16string_view path) { return HasDriveRoot(path) || IsShare(path); }

std::u16string ExtendedLengthPath(std::u16string_view fullPath) {
  if (fullPath.size() < kClassicPathLimit || IsInSystemNamespace(fullPath) ||
      !IsFullWindowsPath(fullPath)) {
    return std::u16string(fullPath);
  }
  const bool share = IsShare(fullPath);
  std::u16string extended = share ? u"\\\\?\\UNC" : u"\\\\?\\";
  if (!share) extended += fullPath.substr(0, 2);  // the drive: "C:"
  const auto names = TidiedNames(fullPath.substr(2), share ? 2 : 0);
  for (const std::u16string_view name : names) {
    extended += u'\\';
    extended += name;
  }
  // A folder keeps its closing separator; a bare drive gets it back.
  if (IsSeparator(fullPath.back()) || names.empty()) extended += u'\\';
  return extended;
}

std::u16string UsualPath(std::u16string_view path) {
  if (path.starts_with(u"\\\\?\\UNC\\")) return u"\\\\" + std::u16string(path.substr(8));
  if (path.starts_with(u"\\\\?\\") && HasDriveRoot(path.substr(4))) return std::u16string(path.substr(4));
  return std::u16string(path);
}

}  // namespace qf
