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

}  // namespace qf
