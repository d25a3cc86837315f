#include "system/private_profile.h"

#include <windows.h>

#include "formats/profile_document.h"
#include "system/files.h"
#include "system/windows/temporary_file.h"
#include "system/windows/wide_text.h"

namespace qf {

std::string ReadProfileValue(std::string_view section, std::string_view key,
                             std::string_view defaultText,
                             const std::filesystem::path& file) {
  std::wstring value(ProfileDocument::kMaxValueChars + 1, L'\0');
  const DWORD length = ::GetPrivateProfileStringW(
      WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(), WideFromUtf8(defaultText).c_str(),
      value.data(), static_cast<DWORD>(value.size()), file.c_str());
  value.resize(length);
  return Utf8FromWide(value);
}

// The system's call edits a copy of the file, which then takes the file's
// place in one step: a crash never leaves half a file.
bool WriteProfileValue(std::string_view section, std::string_view key,
                       std::string_view value, const std::filesystem::path& file) {
  if (!ProfileDocument::CanHold(section, key, value)) return false;
  SaveTarget target;
  if (FindSaveTarget(file, target) != 0) return false;
  std::string current;
  if (target.exists && ReadRegularFile(target.file, current, ProfileDocument::kMaxFileBytes)) {
    return false;
  }
  TemporaryFile copy(target.file, target.attributes);
  if (copy.writeAllAndClose(current) != 0) return false;
  if (!::WritePrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(),
                                    WideFromUtf8(value).c_str(), copy.path().c_str())) {
    return false;
  }
  // Flushes what the system may still hold of the copy.
  ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy.path().c_str());
  return copy.moveOver() == 0;
}

}  // namespace qf
