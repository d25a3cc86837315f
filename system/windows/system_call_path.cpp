#include "system/windows/system_call_path.h"

#include <windows.h>

#include "base/extended_path.h"

namespace qf {
namespace {

std::u16string Utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

// GetFullPathNameW reads only the text, and takes and gives paths of any
// length; the buffer grows until the path fits.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()),
                                            full.data(), nullptr);
    if (length == 0) return path;  // the system's call then reports it
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

std::wstring SystemCallPath(const std::filesystem::path& path) {
  const std::wstring& given = path.native();
  const std::wstring full = IsFullWindowsPath(Utf16(given)) ? given : FullPath(given);
  const std::u16string extended = ExtendedLengthPath(Utf16(full));
  return {extended.begin(), extended.end()};
}

std::wstring UsualLengthPath(const std::filesystem::path& path) {
  if (path.native().size() < kClassicPathLimit) return path.native();
  const std::wstring extended = SystemCallPath(path);
  std::wstring shortName(extended.size() + 1, L'\0');
  const DWORD length = ::GetShortPathNameW(extended.c_str(), shortName.data(),
                                           static_cast<DWORD>(shortName.size()));
  if (length == 0 || length >= shortName.size()) return path.native();
  const std::u16string usual = UsualPath(std::u16string(shortName.begin(), shortName.begin() + length));
  return std::wstring(usual.begin(), usual.end());
}

}  // namespace qf
