#include "system/profile_file.h"

#include <string>

#include "system/atomic_file.h"
#include "system/files.h"

namespace qf {

namespace {

// A missing file is no error: it reads as an empty document.
std::error_code ReadError(const std::optional<FileReadFailure>& failure) {
  if (!failure || failure->stage == FileReadFailure::kMissing) return {};
  if (failure->stage == FileReadFailure::kSize) return std::make_error_code(std::errc::file_too_large);
  return {failure->error, std::system_category()};
}

}  // namespace

ProfileDocument LoadProfileFile(const std::filesystem::path& file, std::error_code& error) {
  std::string bytes;
  error = ReadError(ReadRegularFile(file, bytes, ProfileDocument::kMaxFileBytes));
  return error ? ProfileDocument() : ProfileDocument::Parse(bytes);
}

std::string ProfileFileValue(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultText) {
  std::error_code ignored;
  return LoadProfileFile(file, ignored).value(section, key).value_or(std::string(defaultText));
}

std::error_code SaveProfileFile(const ProfileDocument& document, const std::filesystem::path& file) {
  return ReplaceFileContents(file, document.bytes());
}

}  // namespace qf
