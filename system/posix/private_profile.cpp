#include "system/private_profile.h"

#include "system/profile_file.h"

namespace qf {

std::string ReadProfileValue(std::string_view section, std::string_view key,
                             std::string_view defaultText,
                             const std::filesystem::path& file) {
  std::error_code ignored;
  const auto document = LoadProfileFile(file, ignored);
  return document.value(section, key).value_or(std::string(defaultText));
}

bool WriteProfileValue(std::string_view section, std::string_view key,
                       std::string_view value, const std::filesystem::path& file) {
  std::error_code error;
  auto document = LoadProfileFile(file, error);
  // A file we cannot read must not be replaced by one that lacks its lines.
  if (error) return false;
  return document.set(section, key, value) && !SaveProfileFile(document, file);
}

}  // namespace qf
