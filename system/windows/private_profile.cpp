#include "system/private_profile.h"

#include <windows.h>

#include <algorithm>

#include "base/extended_path.h"
#include "formats/profile_document.h"
#include "system/files.h"
#include "system/profile_file.h"
#include "system/windows/system_call_path.h"
#include "system/windows/temporary_file.h"
#include "system/windows/wide_text.h"

namespace qf {
namespace {

// The profile calls hold a file's full path in MAX_PATH characters and
// take no extended form (Wine's as well). For a longer path the file is
// read and edited by the same rules (formats/profile_document.h) instead.
bool ProfileCallsTake(const std::filesystem::path& file) {
  return SystemCallPath(file).size() < kClassicPathLimit;
}

}  // namespace

std::string ReadProfileValue(std::string_view section, std::string_view key,
                             std::string_view defaultText,
                             const std::filesystem::path& file) {
  if (!ProfileCallsTake(file)) return ProfileFileValue(file, section, key, defaultText);
  std::wstring value(ProfileDocument::kMaxValueChars + 1, L'\0');
  const DWORD length = ::GetPrivateProfileStringW(
      WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(), WideFromUtf8(defaultText).c_str(),
      value.data(), static_cast<DWORD>(value.size()), SystemCallPath(file).c_str());
  value.resize(length);
  return Utf8FromWide(value);
}

namespace {

std::error_code SystemError(DWORD code) { return {static_cast<int>(code), std::system_category()}; }

// The reason the call that just failed gives, or `fallback` when it gives
// none.
int LastError(DWORD fallback) {
  const DWORD error = ::GetLastError();
  return int(error != 0 ? error : fallback);
}

bool CanHoldAll(std::span<const ProfileValue> values) {
  return std::ranges::all_of(values, [](const ProfileValue& v) {
    return ProfileDocument::CanHold(v.section, v.key, v.value);
  });
}

}  // namespace

// The system's calls edit a hidden copy of the file, which then takes the
// file's place in one step.
std::error_code SaveProfileValues(const std::filesystem::path& file,
                                  std::span<const ProfileValue> values, SystemCalls& calls) {
  if (!CanHoldAll(values)) return SystemError(ERROR_INVALID_PARAMETER);
  SaveTarget target;
  if (const DWORD error = FindSaveTarget(file, target)) return SystemError(error);
  std::string current;
  if (target.exists) {
    if (const int error = calls.make("ReadFile", [&] {
          const auto failure = ReadRegularFile(target.file, current, ProfileDocument::kMaxFileBytes);
          return failure ? (failure->error != 0 ? failure->error : int(ERROR_READ_FAULT)) : 0;
        })) {
      return SystemError(error);
    }
  }
  TemporaryFile copy(target.file, target.attributes | FILE_ATTRIBUTE_HIDDEN, calls);
  const bool byCalls = ProfileCallsTake(copy.path());
  if (!byCalls) {
    ProfileDocument document = ProfileDocument::Parse(current);
    for (const ProfileValue& v : values) document.set(v.section, v.key, v.value);
    current = document.bytes();
  }
  if (const DWORD error = copy.writeAllAndClose(current)) return SystemError(error);
  const std::wstring copyPath = SystemCallPath(copy.path());
  if (byCalls) {
    for (const ProfileValue& v : values) {
      if (const int error = calls.make("WritePrivateProfileStringW", [&] {
            return ::WritePrivateProfileStringW(WideFromUtf8(v.section).c_str(), WideFromUtf8(v.key).c_str(),
                                                WideFromUtf8(v.value).c_str(), copyPath.c_str())
                       ? 0
                       : LastError(ERROR_WRITE_FAULT);
          })) {
        return SystemError(error);
      }
    }
    // Flushes what the system may still hold of the copy. The result tells
    // nothing: Wine's is always false.
    calls.make("WritePrivateProfileStringW", [&] {
      ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, copyPath.c_str());
      return 0;
    });
  }
  // The copy takes the file's own attributes before it takes its place.
  if (const int error = calls.make("SetFileAttributesW", [&] {
        return ::SetFileAttributesW(copyPath.c_str(), target.attributes) ? 0 : LastError(ERROR_ACCESS_DENIED);
      })) {
    return SystemError(error);
  }
  if (const DWORD error = copy.moveOver()) return SystemError(error);
  return {};
}

}  // namespace qf
