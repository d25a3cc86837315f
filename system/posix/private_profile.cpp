#include "system/private_profile.h"

#include "system/atomic_file.h"
#include "system/profile_file.h"

namespace qf {

std::string ReadProfileValue(std::string_view section, std::string_view key,
                             std::string_view defaultText,
                             const std::filesystem::path& file) {
  return ProfileFileValue(file, section, key, defaultText);
}

std::error_code SaveProfileValues(const std::filesystem::path& file,
                                  std::span<const ProfileValue> values, SystemCalls& calls) {
  ProfileDocument document;
  // A file we cannot read must not be replaced by one that lacks its lines.
  if (const int error = calls.make("read", [&] {
        std::error_code readError;
        document = LoadProfileFile(file, readError);
        return readError.value();
      })) {
    return {error, std::generic_category()};
  }
  for (const ProfileValue& v : values) {
    if (!document.set(v.section, v.key, v.value)) return std::make_error_code(std::errc::invalid_argument);
  }
  return ReplaceFileContents(file, document.bytes(), calls);
}

}  // namespace qf
