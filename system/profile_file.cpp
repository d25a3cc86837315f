#include "system/profile_file.h"

#include <string>

#include "system/atomic_file.h"
#include "system/files.h"

namespace qf {

ProfileDocument LoadProfileFile(const std::filesystem::path& file, std::error_code& error) {
  std::string bytes;
  const auto failure = ReadRegularFile(file, bytes, ProfileDocument::kMaxFileBytes);
  error = failure && failure->stage != FileReadFailure::kMissing
              ? std::error_code(failure->error, std::generic_category())
              : std::error_code();
  return error ? ProfileDocument() : ProfileDocument::Parse(bytes);
}

std::error_code SaveProfileFile(const ProfileDocument& document, const std::filesystem::path& file) {
  return ReplaceFileContents(file, document.bytes());
}

}  // namespace qf
